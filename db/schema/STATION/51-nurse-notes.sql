-- The nurses' notes of an admission or visit, one row per note.
CREATE TABLE STATION..tbNurseNotes (
    TransNum        INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum           TEXT COLLATE CI NOT NULL,
    TransDate       DATETIME,
    Dayshift        TEXT COLLATE CI,
    Notes           TEXT COLLATE CI,
    UserID          TEXT COLLATE CI,
    StationID       TEXT COLLATE CI,
    EncodeDate      DATETIME,
    UpdateDate      DATETIME
);
CREATE INDEX ix_tbNurseNotes_IDNum ON STATION..tbNurseNotes(IDNum, TransDate);
