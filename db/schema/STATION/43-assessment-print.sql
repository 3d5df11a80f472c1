-- The rows an assessment slip prints, keyed by the assessment number: a
-- workstation that readies its slip never touches another's.
CREATE TABLE STATION..tbDRAssessPrint (
    PrintID         INTEGER PRIMARY KEY AUTOINCREMENT,
    AssessNum       TEXT COLLATE CI NOT NULL,
    RevenueID       TEXT COLLATE CI,
    ItemID          TEXT COLLATE CI,
    Description     TEXT COLLATE CI,
    Quantity        NUMERIC DEFAULT 0,
    Amount          NUMERIC DEFAULT 0
);
CREATE INDEX ix_tbDRAssessPrint_AssessNum ON STATION..tbDRAssessPrint(AssessNum);
