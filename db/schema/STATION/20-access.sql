-- The standard credit-memo remarks offered as reasons of a cancellation or
-- return (STATION..sp_Nurse_Get_CMRemarks lists those of one type).
CREATE TABLE STATION..tbNurseCMRemarks (
    RemarksID   INTEGER PRIMARY KEY AUTOINCREMENT,
    RemarksType INTEGER NOT NULL DEFAULT 3,
    RemarksCode TEXT COLLATE CI,
    Remarks     TEXT COLLATE CI,
    Status      TEXT COLLATE CI DEFAULT 'A'
);
CREATE INDEX ix_tbNurseCMRemarks_Type ON STATION..tbNurseCMRemarks(RemarksType);
