-- The patients' bill lines: tbBillDailyBill for admissions,
-- tbBillOPDailyOut for out-patient visits. RefNum is the charge slip or
-- reference number the line was posted under.
CREATE TABLE BILLING..tbBillDailyBill (
    BillID          INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum           TEXT COLLATE CI NOT NULL,
    HospNum         TEXT COLLATE CI,
    RevenueID       TEXT COLLATE CI,
    ItemID          TEXT COLLATE CI,
    Description     TEXT COLLATE CI,
    RefNum          TEXT COLLATE CI,
    TransDate       DATETIME,
    Quantity        NUMERIC DEFAULT 0,
    Amount          NUMERIC DEFAULT 0,
    UserID          TEXT COLLATE CI,
    StationID       TEXT COLLATE CI,
    ARCode          TEXT COLLATE CI,
    Status          TEXT COLLATE CI
);
CREATE INDEX ix_tbBillDailyBill_RefNum ON BILLING..tbBillDailyBill(RefNum);
CREATE INDEX ix_tbBillDailyBill_IDNum ON BILLING..tbBillDailyBill(IDNum, RevenueID, ItemID);

CREATE TABLE BILLING..tbBillOPDailyOut (
    BillID          INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum           TEXT COLLATE CI NOT NULL,
    HospNum         TEXT COLLATE CI,
    RevenueID       TEXT COLLATE CI,
    ItemID          TEXT COLLATE CI,
    Description     TEXT COLLATE CI,
    RefNum          TEXT COLLATE CI,
    TransDate       DATETIME,
    Quantity        NUMERIC DEFAULT 0,
    Amount          NUMERIC DEFAULT 0,
    UserID          TEXT COLLATE CI,
    StationID       TEXT COLLATE CI,
    ARCode          TEXT COLLATE CI,
    Status          TEXT COLLATE CI
);
CREATE INDEX ix_tbBillOPDailyOut_RefNum ON BILLING..tbBillOPDailyOut(RefNum);
CREATE INDEX ix_tbBillOPDailyOut_IDNum ON BILLING..tbBillOPDailyOut(IDNum, RevenueID, ItemID);
