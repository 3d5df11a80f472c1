-- The station's packages: a named set of services, medicines and supplies
-- with its rates A to H, and the package's items. An item that no longer
-- belongs to its package is kept with RecordStatus 'I'.
CREATE TABLE BUILD_FILE..tbCoPackage (
    PackageID       TEXT COLLATE CI NOT NULL PRIMARY KEY,
    DepartmentID    TEXT COLLATE CI,
    Description     TEXT COLLATE CI,
    RateA           NUMERIC,
    RateB           NUMERIC,
    RateC           NUMERIC,
    RateD           NUMERIC,
    RateE           NUMERIC,
    RateF           NUMERIC,
    RateG           NUMERIC,
    RateH           NUMERIC,
    Status          TEXT COLLATE CI DEFAULT 'A'
);

CREATE TABLE BUILD_FILE..tbCoPackageItems (
    PackageItemID       INTEGER PRIMARY KEY AUTOINCREMENT,
    PackageID           TEXT COLLATE CI NOT NULL,
    DepartmentID        TEXT COLLATE CI,
    RevenueID           TEXT COLLATE CI,
    ItemID              TEXT COLLATE CI,
    Description         TEXT COLLATE CI,
    Quantity            TEXT COLLATE CI,
    LocationID          TEXT COLLATE CI,
    InventoryDept       TEXT COLLATE CI,
    PackageDescription  TEXT COLLATE CI,
    UserID              TEXT COLLATE CI,
    TransDate           DATETIME,
    RecordStatus        TEXT COLLATE CI DEFAULT 'A'
);
CREATE INDEX ix_tbCoPackageItems_Package ON BUILD_FILE..tbCoPackageItems(PackageID, RecordStatus);
