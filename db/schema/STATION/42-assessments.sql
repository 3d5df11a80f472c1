-- Assessments of services the station prepared for the cashier, one row per
-- item; the rows of one assessment share AssessNum. AssessType 'C' clinical,
-- 'A' cash, 'W' walk-in. Status "Given" once the cashier has processed it,
-- "REVOKED" when revoked.
CREATE TABLE STATION..tbDRAssessment (
    AssessID            INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum               TEXT COLLATE CI,
    HospNum             TEXT COLLATE CI,
    AssessType          TEXT COLLATE CI,
    RevenueID           TEXT COLLATE CI,
    ItemID              TEXT COLLATE CI,
    Description         TEXT COLLATE CI,
    AssessNum           TEXT COLLATE CI,
    Quantity            NUMERIC DEFAULT 0,
    Amount              NUMERIC DEFAULT 0,
    UserID              TEXT COLLATE CI,
    AssessDate          DATETIME,
    StationID           TEXT COLLATE CI,
    Status              TEXT COLLATE CI,
    Remarks             TEXT COLLATE CI,
    SpecimenID          TEXT COLLATE CI     -- the laboratory specimen of a clinical row
);
CREATE INDEX ix_tbDRAssessment_IDNum ON STATION..tbDRAssessment(IDNum, StationID);
CREATE INDEX ix_tbDRAssessment_AssessNum ON STATION..tbDRAssessment(AssessNum);
-- The name the assessment was made for (a walk-in's typed name, which the
-- "CASH" hospital number and visit do not tell); its slip is reprinted with it.
ALTER TABLE STATION..tbDRAssessment ADD COLUMN PatientName TEXT COLLATE CI;
-- Who revoked an assessment's rows and when: a workstation that finds the
-- assessment revoked since its list was read names them.
ALTER TABLE STATION..tbDRAssessment ADD COLUMN RevokedBy TEXT COLLATE CI;
ALTER TABLE STATION..tbDRAssessment ADD COLUMN RevokeDate DATETIME;
