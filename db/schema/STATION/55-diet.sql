-- The diet orders the station posts for an admission or visit: the current
-- diet stands in PATIENT_DATA..tbPatient2 (DietID, DietRemarks); every order
-- posted is kept here as well, latest last.

CREATE TABLE STATION..tbNurseDietOrder (
    DietOrderID     INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum           TEXT COLLATE CI NOT NULL,
    HospNum         TEXT COLLATE CI,
    DietID          TEXT COLLATE CI,
    TransDate       DATETIME,
    Remarks         TEXT COLLATE CI,
    UserName        TEXT COLLATE CI,
    ExtraMeal       TEXT COLLATE CI,
    Reserved        TEXT COLLATE CI
);
CREATE INDEX ix_tbNurseDietOrder_IDNum ON STATION..tbNurseDietOrder(IDNum, TransDate);
