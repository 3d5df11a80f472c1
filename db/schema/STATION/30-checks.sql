-- What the shared request gates and checks read in the station database.

-- The departments' clearance of a patient before discharge: one row per
-- department (RevenueID: LB, XR, PH, ..., DR for this station's own
-- clearance). A Null or empty ClearDate means not cleared yet.
CREATE TABLE STATION..tbNurseDepartmentClearance (
    ClearanceID     INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum           TEXT COLLATE CI NOT NULL,
    RevenueID       TEXT COLLATE CI NOT NULL,
    ClearDate       DATETIME,
    ClearBy         TEXT COLLATE CI,
    Remarks         TEXT COLLATE CI
);
CREATE INDEX ix_tbNurseDepartmentClearance ON STATION..tbNurseDepartmentClearance(IDNum, RevenueID);

-- The discharge order of a patient visit. RecordStatus: 'S' preliminary,
-- 'F' final notice sent to Billing, 'P' processing sheet printed by Billing,
-- 'R' revoked, 'Y' processing sheet forwarded to Billing.
CREATE TABLE STATION..TBNURSEDISCHARGENOTICE (
    NoticeID        INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum           TEXT COLLATE CI NOT NULL,
    HospNum         TEXT COLLATE CI,
    PatientName     TEXT COLLATE CI,
    PatientType     TEXT COLLATE CI,
    RecordStatus    TEXT COLLATE CI,
    OrderedDate     DATETIME,
    BillUpTo        DATETIME,
    OperationDate   DATETIME,
    Procedures      TEXT COLLATE CI,
    FinalDiagnosis  TEXT COLLATE CI,
    MedicalFees     TEXT COLLATE CI,
    Remarks         TEXT COLLATE CI,
    Noticedate      DATETIME,
    DischargeNurse  TEXT COLLATE CI,
    UserID          TEXT COLLATE CI,
    StationID       TEXT COLLATE CI
);
CREATE INDEX ix_TBNURSEDISCHARGENOTICE_IDNum ON STATION..TBNURSEDISCHARGENOTICE(IDNum, RecordStatus);

-- The patient's medicines issued by the pharmacy and how much of each the
-- nurses have administered (kept up to date from the stock cards).
CREATE TABLE STATION..tbNursePatientMedicines (
    MedicineID      INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum           TEXT COLLATE CI NOT NULL,
    ItemID          TEXT COLLATE CI NOT NULL,
    Description     TEXT COLLATE CI,
    RefNum          TEXT COLLATE CI,
    IssuedDate      DATETIME,
    QtyIssued       NUMERIC DEFAULT 0,
    QtyAdministered NUMERIC DEFAULT 0
);
CREATE INDEX ix_tbNursePatientMedicines_IDNum ON STATION..tbNursePatientMedicines(IDNum, ItemID);
