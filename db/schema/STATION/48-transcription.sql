-- Doctors' orders transcribed for the pharmacy: one row per order. The
-- notes of one save share their assessment number. RecordStatus: empty
-- while pending, 'R' revoked, 'X' processed by the pharmacy.
CREATE TABLE STATION..tbNurseTranscriptionNote (
    TransNum            INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum             TEXT COLLATE CI,
    IDNum               TEXT COLLATE CI,
    PatientType         TEXT COLLATE CI,
    ItemID              TEXT COLLATE CI,
    Amount              NUMERIC DEFAULT 0,
    Quantity            TEXT COLLATE CI,
    DosageID            TEXT COLLATE CI,
    TransDate           DATETIME,
    RevenueID           TEXT COLLATE CI,
    DoctorCode          TEXT COLLATE CI,
    UserID              TEXT COLLATE CI,
    Remarks             TEXT COLLATE CI,
    Description         TEXT COLLATE CI,
    StationID           TEXT COLLATE CI,
    Stat                TEXT COLLATE CI,
    GenericFlag         TEXT COLLATE CI,
    AssessmentNum       TEXT COLLATE CI,
    RoomID              TEXT COLLATE CI,
    RecordStatus        TEXT COLLATE CI,
    RevokeDate          DATETIME
);
CREATE INDEX ix_tbNurseTranscriptionNote_IDNum ON STATION..tbNurseTranscriptionNote(IDNum, AssessmentNum);
