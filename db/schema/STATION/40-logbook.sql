-- The nursing logbook and the communication file: what the station asked of
-- the examining departments, the pharmacy and the central supply, and what has
-- become of each request.
-- Tables belong to this file; other areas add the columns they need with
-- ALTER TABLE ... ADD COLUMN in their own schema files.

-- One row per item sent (examinations, medicines, supplies) as the station wrote it.
CREATE TABLE STATION..tbNurseLogBook (
    LogID               INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum             TEXT COLLATE CI,
    IDNum               TEXT COLLATE CI,
    PatientType         TEXT COLLATE CI,
    ItemID              TEXT COLLATE CI,
    Description         TEXT COLLATE CI,
    Amount              NUMERIC DEFAULT 0,
    Quantity            NUMERIC DEFAULT 0,
    SectionID           TEXT COLLATE CI,
    TransDate           DATETIME,
    RevenueID           TEXT COLLATE CI,
    RequestDoctorCode   TEXT COLLATE CI,
    RequestDoctorName   TEXT COLLATE CI,
    ReferenceNum        TEXT COLLATE CI,
    UserID              TEXT COLLATE CI,
    Remarks             TEXT COLLATE CI,
    StationID           TEXT COLLATE CI,
    Stat                TEXT COLLATE CI,
    Specimen            TEXT COLLATE CI,
    TransplantID        TEXT COLLATE CI,
    DialysisID          TEXT COLLATE CI,
    AMPickup            INTEGER DEFAULT 0,
    Portable            INTEGER DEFAULT 0,
    Reason              TEXT COLLATE CI,
    RequestNum          TEXT COLLATE CI
);
CREATE INDEX ix_tbNurseLogBook_IDNum ON STATION..tbNurseLogBook(IDNum, RevenueID, ItemID);
CREATE INDEX ix_tbNurseLogBook_RequestNum ON STATION..tbNurseLogBook(RequestNum);

-- One row per request: pending while RecordStatus is Null or empty, 'R' when
-- revoked (RevokeBy, RevokeDate), 'X' when the department has processed it
-- (ProcessBy, ProcessDate); ResultBy/ResultDate once its result is out.
CREATE TABLE STATION..tbNurseCommunicationFile (
    RequestNum          TEXT COLLATE CI NOT NULL PRIMARY KEY,
    HospNum             TEXT COLLATE CI,
    IDNum               TEXT COLLATE CI,
    PatientType         TEXT COLLATE CI,
    RevenueID           TEXT COLLATE CI,
    ItemID              TEXT COLLATE CI,
    Description         TEXT COLLATE CI,
    Quantity            NUMERIC DEFAULT 0,
    Amount              NUMERIC DEFAULT 0,
    SectionID           TEXT COLLATE CI,
    RequestDate         DATETIME,
    RequestDoctorCode   TEXT COLLATE CI,
    RequestDoctorName   TEXT COLLATE CI,
    UserID              TEXT COLLATE CI,
    StationID           TEXT COLLATE CI,
    Stat                TEXT COLLATE CI,
    Specimen            TEXT COLLATE CI,
    Remarks             TEXT COLLATE CI,
    RecordStatus        TEXT COLLATE CI,
    RevokeBy            TEXT COLLATE CI,
    RevokeDate          DATETIME,
    RevokeRemarks       TEXT COLLATE CI,
    ProcessBy           TEXT COLLATE CI,
    ProcessDate         DATETIME,
    ResultBy            TEXT COLLATE CI,
    ResultDate          DATETIME,
    ReferenceNum        TEXT COLLATE CI,
    PrintGroup          TEXT COLLATE CI
);
CREATE INDEX ix_tbNurseCommunicationFile_IDNum ON STATION..tbNurseCommunicationFile(IDNum, RecordStatus);
CREATE INDEX ix_tbNurseCommunicationFile_Item ON STATION..tbNurseCommunicationFile(IDNum, RevenueID, ItemID);
