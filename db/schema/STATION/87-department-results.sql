-- The released results of the heart station (HS), rehabilitation medicine
-- (PT), nuclear medicine (NU), the pulmonary section (PF) and neurology (NE),
-- as the station reads them: one row per examination. Each department fills
-- the columns its results have: the form type of a heart-station or
-- pulmonary reading, the attending and reading doctors, the interpretation,
-- a rehabilitation result with its initial evaluation and endorsement, the
-- section and file number of a neurology tracing.
CREATE TABLE STATION..tbDepartmentResult (
    ResultID            INTEGER PRIMARY KEY AUTOINCREMENT,
    DepartmentID        TEXT COLLATE CI NOT NULL,
    IDNum               TEXT COLLATE CI NOT NULL,
    HospNum             TEXT COLLATE CI,
    RequestNum          TEXT COLLATE CI,
    ReferenceNum        TEXT COLLATE CI,
    ChargeSlip          TEXT COLLATE CI,
    ExamID              TEXT COLLATE CI,
    Description         TEXT COLLATE CI,
    RequestDate         DATETIME,
    ResultDate          DATETIME,
    FormType            TEXT COLLATE CI,
    AttendingID         TEXT COLLATE CI,
    ReaderID            TEXT COLLATE CI,
    Interpretation      TEXT COLLATE CI,
    Result              TEXT COLLATE CI,
    InitialEvaluation   TEXT COLLATE CI,
    Endorsement         TEXT COLLATE CI,
    SectionID           TEXT COLLATE CI,
    FileNumber          TEXT COLLATE CI
);
CREATE INDEX ix_tbDepartmentResult_IDNum ON STATION..tbDepartmentResult(IDNum, DepartmentID, ResultDate);
