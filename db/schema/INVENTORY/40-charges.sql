-- What charge entry reads of the inventory: selling prices per stock
-- location, company prices, oxygen-tank readings, and the station that
-- posted a stock-card line.

-- The generic name shown after the item's name where the hospital asks for it.
ALTER TABLE INVENTORY..tbInvMaster ADD COLUMN GenericName TEXT COLLATE CI;

-- Selling prices of the item at the location: in-patient and out-patient.
ALTER TABLE INVENTORY..tbInvOnHand ADD COLUMN SellingPriceIn NUMERIC;
ALTER TABLE INVENTORY..tbInvOnHand ADD COLUMN SellingPriceOut NUMERIC;

-- The station whose charge wrote the line (the posted-charges list reads it).
ALTER TABLE INVENTORY..tbInvStockCard ADD COLUMN StationID TEXT COLLATE CI;

-- The price a company account pays for an item issued from a location.
CREATE TABLE INVENTORY..tbInvCompanyPrice (
    ItemID          TEXT COLLATE CI NOT NULL,
    LocationID      TEXT COLLATE CI NOT NULL,
    CompanyPrice    NUMERIC DEFAULT 0,
    PRIMARY KEY (ItemID, LocationID)
);

-- One row per recorded reading of an oxygen tank (pressures in PSI).
CREATE TABLE INVENTORY..tbCSROxygen (
    ReadingID       INTEGER PRIMARY KEY AUTOINCREMENT,
    ItemID          TEXT COLLATE CI,
    TankNum         TEXT COLLATE CI,
    TransDate       DATETIME,
    InitialR        NUMERIC DEFAULT 0,
    LastR           NUMERIC DEFAULT 0,
    IDNum           TEXT COLLATE CI,
    RefNum          TEXT COLLATE CI
);
CREATE INDEX ix_tbCSROxygen_Tank ON INVENTORY..tbCSROxygen(TankNum, ItemID, TransDate);
