-- The patient registry: patients, admissions (in-patients) and out-patient
-- visits. An out-patient visit number ends with "B".
-- Tables belong to this file; other areas add the columns they need with
-- ALTER TABLE ... ADD COLUMN in their own schema files.

CREATE TABLE PATIENT_DATA..tbMaster (
    HospNum         TEXT COLLATE CI NOT NULL PRIMARY KEY,
    LastName        TEXT COLLATE CI,
    FirstName       TEXT COLLATE CI,
    MiddleName      TEXT COLLATE CI,
    BirthDate       DATETIME,
    Sex             TEXT COLLATE CI,
    CivilStatus     TEXT COLLATE CI,
    BloodType       TEXT COLLATE CI,
    Address         TEXT COLLATE CI,
    City            TEXT COLLATE CI,
    Father          TEXT COLLATE CI,
    Mother          TEXT COLLATE CI,
    Spouse          TEXT COLLATE CI,
    Religion        TEXT COLLATE CI,
    Nationality     TEXT COLLATE CI,
    BirthPlace      TEXT COLLATE CI,
    AccountNum      TEXT COLLATE CI
);
CREATE INDEX ix_tbMaster_Name ON PATIENT_DATA..tbMaster(LastName, FirstName);

CREATE TABLE PATIENT_DATA..tbPatient (
    IDNum           TEXT COLLATE CI NOT NULL PRIMARY KEY,
    HospNum         TEXT COLLATE CI NOT NULL,
    AdmDate         DATETIME,
    DcrDate         DATETIME,
    BillingDate     DATETIME,
    RoomID          TEXT COLLATE CI,
    AccountNum      TEXT COLLATE CI,
    Age             TEXT COLLATE CI,
    AttendingDr1    TEXT COLLATE CI,
    AttendingDr2    TEXT COLLATE CI,
    AdmittingDr     TEXT COLLATE CI,
    HowAdmitted     TEXT COLLATE CI,
    PatientType     TEXT COLLATE CI,
    DispositionID   TEXT COLLATE CI,
    ResultID        TEXT COLLATE CI,
    PackageID       TEXT COLLATE CI,
    OkeyLab         INTEGER DEFAULT 1,
    OkeyXray        INTEGER DEFAULT 1,
    OkeyUltra       INTEGER DEFAULT 1,
    OkeyCT          INTEGER DEFAULT 1,
    OkeyPT          INTEGER DEFAULT 1,
    OkeyHS          INTEGER DEFAULT 1,
    OkeyRTS         INTEGER DEFAULT 1,
    OkeyNU          INTEGER DEFAULT 1,
    OkeyAU          INTEGER DEFAULT 1,
    OkeyPH          INTEGER DEFAULT 1,
    OkeyCS          INTEGER DEFAULT 1
);
CREATE INDEX ix_tbPatient_HospNum ON PATIENT_DATA..tbPatient(HospNum);
CREATE INDEX ix_tbPatient_Room ON PATIENT_DATA..tbPatient(RoomID, DcrDate);
CREATE INDEX ix_tbPatient_DcrDate ON PATIENT_DATA..tbPatient(DcrDate);

-- Further admission data kept by the stations (diet, the DR cash-basis approval, ...).
CREATE TABLE PATIENT_DATA..tbPatient2 (
    IDNum           TEXT COLLATE CI NOT NULL PRIMARY KEY,
    OkeyDR          INTEGER DEFAULT 1,
    DietID          TEXT COLLATE CI
);

CREATE TABLE PATIENT_DATA..tbPatientHistory (
    IDNum           TEXT COLLATE CI NOT NULL PRIMARY KEY,
    ADMDiagnosis    TEXT COLLATE CI,
    ChiefComplaint  TEXT COLLATE CI,
    FinalDiagnosis  TEXT COLLATE CI,
    Procedures      TEXT COLLATE CI,
    Precautions     TEXT COLLATE CI,
    HAMAReason      TEXT COLLATE CI
);

CREATE TABLE PATIENT_DATA..tbOutPatient (
    IDNum           TEXT COLLATE CI NOT NULL PRIMARY KEY,
    HospNum         TEXT COLLATE CI NOT NULL,
    AdmDate         DATETIME,
    DcrDate         DATETIME,
    BillingDate     DATETIME,
    AccountNum      TEXT COLLATE CI,
    Age             TEXT COLLATE CI,
    Doctor1         TEXT COLLATE CI,
    Doctor2         TEXT COLLATE CI,
    Doctor3         TEXT COLLATE CI,
    PatientType     TEXT COLLATE CI,
    RateType        TEXT COLLATE CI,
    PackageID       TEXT COLLATE CI,
    StationID       TEXT COLLATE CI
);
CREATE INDEX ix_tbOutPatient_HospNum ON PATIENT_DATA..tbOutPatient(HospNum);
CREATE INDEX ix_tbOutPatient_AdmDate ON PATIENT_DATA..tbOutPatient(AdmDate);

CREATE TABLE PATIENT_DATA..tbOutPatientHistory (
    IDNum           TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Diagnosis       TEXT COLLATE CI,
    ChiefComplaint  TEXT COLLATE CI,
    FinalDiagnosis  TEXT COLLATE CI,
    Precautions     TEXT COLLATE CI
);
