-- One row per line of a credit memo of items the ward returned: what the
-- pharmacy or the central supply is told of the return.
CREATE TABLE STATION..tbNurseCreditMemoFile (
    LineID          INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum         TEXT COLLATE CI,
    IDNum           TEXT COLLATE CI,
    RevenueID       TEXT COLLATE CI,
    ItemID          TEXT COLLATE CI,
    QtyIssued       NUMERIC DEFAULT 0,
    QtyReturned     NUMERIC DEFAULT 0,
    Amount          NUMERIC DEFAULT 0,
    ChargeSlip      TEXT COLLATE CI,
    CreditMemoNum   TEXT COLLATE CI,
    Remarks         TEXT COLLATE CI,
    UserID          TEXT COLLATE CI,
    StationID       TEXT COLLATE CI,
    TransDate       DATETIME
);
CREATE INDEX ix_tbNurseCreditMemoFile_Memo ON STATION..tbNurseCreditMemoFile(CreditMemoNum);
