-- What a station's posting adds to a bill line: the room, the requesting
-- doctor and the package the line came from.
ALTER TABLE BILLING..tbBillDailyBill ADD COLUMN RoomID TEXT COLLATE CI;
ALTER TABLE BILLING..tbBillDailyBill ADD COLUMN RequestDocCode TEXT COLLATE CI;
ALTER TABLE BILLING..tbBillDailyBill ADD COLUMN RequestDocName TEXT COLLATE CI;
ALTER TABLE BILLING..tbBillDailyBill ADD COLUMN PackageID TEXT COLLATE CI;
ALTER TABLE BILLING..tbBillOPDailyOut ADD COLUMN RoomID TEXT COLLATE CI;
ALTER TABLE BILLING..tbBillOPDailyOut ADD COLUMN RequestDocCode TEXT COLLATE CI;
ALTER TABLE BILLING..tbBillOPDailyOut ADD COLUMN RequestDocName TEXT COLLATE CI;
ALTER TABLE BILLING..tbBillOPDailyOut ADD COLUMN PackageID TEXT COLLATE CI;

-- A cancelling line keeps the reason typed and, apart from it, the
-- supervisor who allowed the cancellation.
ALTER TABLE BILLING..tbBillDailyBill ADD COLUMN Remarks TEXT COLLATE CI;
ALTER TABLE BILLING..tbBillDailyBill ADD COLUMN SupervisorCode TEXT COLLATE CI;
ALTER TABLE BILLING..tbBillOPDailyOut ADD COLUMN Remarks TEXT COLLATE CI;
ALTER TABLE BILLING..tbBillOPDailyOut ADD COLUMN SupervisorCode TEXT COLLATE CI;

-- Bill adjustments: credits for returned or revoked stock items, and the
-- notes of requests sent past the cash-basis rule.
CREATE TABLE BILLING..tbBillAdjustInfo (
    AdjustID        INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum           TEXT COLLATE CI,
    RevenueID       TEXT COLLATE CI,
    ItemID          TEXT COLLATE CI,
    Amount          NUMERIC DEFAULT 0,
    SupervisorCode  TEXT COLLATE CI,
    Quantity        NUMERIC DEFAULT 0,
    RefNum          TEXT COLLATE CI,
    Remarks         TEXT COLLATE CI,
    TransDate       DATETIME
);
CREATE INDEX ix_tbBillAdjustInfo_IDNum ON BILLING..tbBillAdjustInfo(IDNum, RefNum);
