-- Charge entry: the mark-up tables the mark-up dialog offers and the
-- doctors'-meal switch of the nursing settings.

-- 1 (or any non-zero value): the station's own rows ("DR") ask for a
-- doctors' meal amount at their quantity.
ALTER TABLE STATION..tbNursing_Settings ADD COLUMN ORDRMealDoctors INTEGER;

-- The station's mark-ups (offered while UseNewDRMarkUp is set). MarkUp is a
-- fraction for Operation '*' (0.3: 30% more) or an amount for '+'; only
-- Status 'A' rows are offered.
CREATE TABLE STATION..tbDRMarkUp (
    MarkUpID        INTEGER PRIMARY KEY AUTOINCREMENT,
    Description     TEXT COLLATE CI,
    MarkUp          NUMERIC DEFAULT 0,
    Operation       TEXT COLLATE CI,
    Status          TEXT COLLATE CI DEFAULT 'A'
);

-- The older mark-up table: MarkUp is a factor (1.3 for 30% more).
CREATE TABLE STATION..tbMarkUp (
    MarkUpID        INTEGER PRIMARY KEY AUTOINCREMENT,
    MarkupName      TEXT COLLATE CI,
    MarkUp          NUMERIC DEFAULT 0
);

-- Items of a package the patient did not use, written with the slip that
-- charged the rest of the package.
CREATE TABLE STATION..tbDRPackageItemsUnused (
    IDNum           TEXT COLLATE CI,
    LocationID      TEXT COLLATE CI,
    ResultCode      TEXT COLLATE CI,
    ItemID          TEXT COLLATE CI,
    Description     TEXT COLLATE CI,
    Quantity        NUMERIC DEFAULT 0,
    Amount          NUMERIC DEFAULT 0,
    UserID          TEXT COLLATE CI,
    ChargeSlip      TEXT COLLATE CI,
    TransDate       DATETIME
);
