-- The catalogues the station prices and checks against: revenues, other
-- revenues (the station's services and procedures), the examinations of the
-- laboratory, X-ray and ultrasound with their specimens and profiles,
-- packages, doctors' fees and rates, procedure rates, AR codes, patient
-- classes and HMO rates. Prices are the columns RateA to RateI, one per rate
-- letter.

-- The guarantor's account number that admissions carry in AccountNum/AccountNumII.
ALTER TABLE BUILD_FILE..tbCoCompany ADD COLUMN AccountNum TEXT COLLATE CI;

-- Revenue codes (departments). DRCR 'P': the unit price may be edited;
-- LGRP 'P': a pharmacy revenue; LocationID: the stock location of a
-- department that keeps stock.
CREATE TABLE BUILD_FILE..tbCoRevenueCode (
    RevenueID       TEXT COLLATE CI NOT NULL PRIMARY KEY,
    ItemName        TEXT COLLATE CI,
    DRCR            TEXT COLLATE CI,
    LGRP            TEXT COLLATE CI,
    LocationID      TEXT COLLATE CI,
    DRActive        TEXT COLLATE CI,
    RecordStatus    TEXT COLLATE CI DEFAULT 'A',
    IsPackage       INTEGER DEFAULT 0
);

-- Services and procedures by section (OtherSectionID: the revenue, e.g. 'DR',
-- 'OR'). SectionID 'PRC' marks a procedure; ORSection the operating-room
-- section of a DR item.
CREATE TABLE BUILD_FILE..tbCoOtherRevenue (
    OtherRevenueID  TEXT COLLATE CI NOT NULL,
    OtherSectionID  TEXT COLLATE CI NOT NULL,
    OtherRevenue    TEXT COLLATE CI,
    SectionID       TEXT COLLATE CI,
    ORSection       TEXT COLLATE CI,
    RateA           NUMERIC,
    RateB           NUMERIC,
    RateC           NUMERIC,
    RateD           NUMERIC,
    RateE           NUMERIC,
    RateF           NUMERIC,
    RateG           NUMERIC,
    RateH           NUMERIC,
    RateI           NUMERIC,
    Status          TEXT COLLATE CI DEFAULT 'A',
    PRIMARY KEY (OtherSectionID, OtherRevenueID)
);
CREATE INDEX ix_tbCoOtherRevenue_Item ON BUILD_FILE..tbCoOtherRevenue(OtherRevenueID);

-- Laboratory examinations. Stat 'Y' always stat, 'N' always routine, else by
-- the clock; an exam that is both a procedure and open-quantity may be
-- ordered up to MaxQty.
CREATE TABLE BUILD_FILE..tbCoLabExam (
    LabExamID       TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    LabSectionID    TEXT COLLATE CI,
    Stat            TEXT COLLATE CI,
    IsProcedure     INTEGER,
    OpenQuantity    INTEGER,
    MaxQty          NUMERIC,
    RateA           NUMERIC,
    RateB           NUMERIC,
    RateC           NUMERIC,
    RateD           NUMERIC,
    RateE           NUMERIC,
    RateF           NUMERIC,
    RateG           NUMERIC,
    RateH           NUMERIC,
    RateI           NUMERIC,
    Status          TEXT COLLATE CI DEFAULT 'A'
);

CREATE TABLE BUILD_FILE..tbCoXrayExam (
    XrayExamID      TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    SectionID       TEXT COLLATE CI,
    IsProcedure     INTEGER,
    OpenQuantity    INTEGER,
    MaxQty          NUMERIC,
    RateA           NUMERIC,
    RateB           NUMERIC,
    RateC           NUMERIC,
    RateD           NUMERIC,
    RateE           NUMERIC,
    RateF           NUMERIC,
    RateG           NUMERIC,
    RateH           NUMERIC,
    RateI           NUMERIC,
    Status          TEXT COLLATE CI DEFAULT 'A'
);

CREATE TABLE BUILD_FILE..tbCoUltraExam (
    UltraExamID     TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    SectionID       TEXT COLLATE CI,
    IsProcedure     INTEGER,
    OpenQuantity    INTEGER,
    MaxQty          NUMERIC,
    RateA           NUMERIC,
    RateB           NUMERIC,
    RateC           NUMERIC,
    RateD           NUMERIC,
    RateE           NUMERIC,
    RateF           NUMERIC,
    RateG           NUMERIC,
    RateH           NUMERIC,
    RateI           NUMERIC,
    Status          TEXT COLLATE CI DEFAULT 'A'
);

-- Specimens and the specimens each laboratory exam takes.
CREATE TABLE BUILD_FILE..tbCoLabSpecimen (
    SpecimenID      TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI
);
CREATE TABLE BUILD_FILE..tbCoLabSpecimenExam (
    LabExamID       TEXT COLLATE CI NOT NULL,
    SpecimenID      TEXT COLLATE CI NOT NULL,
    PRIMARY KEY (LabExamID, SpecimenID)
);

-- Laboratory profiles: the member exams of a profile exam.
CREATE TABLE BUILD_FILE..tbCoLabProfile (
    ProfileID       TEXT COLLATE CI NOT NULL,
    LabExamID       TEXT COLLATE CI NOT NULL,
    SortOrder       INTEGER DEFAULT 0,
    PRIMARY KEY (ProfileID, LabExamID)
);

-- Admission packages and executive packages tagged to admissions.
CREATE TABLE BUILD_FILE..tbCoADmPackage (
    PackageID       TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Package         TEXT COLLATE CI,
    Status          TEXT COLLATE CI DEFAULT 'A'
);
CREATE TABLE BUILD_FILE..tbExecPackageCode (
    PackageID       TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI
);

-- Doctors' professional fees (Status 1 active) and rates by room class.
CREATE TABLE BUILD_FILE..tbCoDoctorBill (
    DoctorBillID    INTEGER PRIMARY KEY AUTOINCREMENT,
    DoctorID        TEXT COLLATE CI NOT NULL,
    Description     TEXT COLLATE CI,
    Amount          NUMERIC DEFAULT 0,
    Status          INTEGER DEFAULT 1
);
CREATE INDEX ix_tbCoDoctorBill_Doctor ON BUILD_FILE..tbCoDoctorBill(DoctorID);
CREATE TABLE BUILD_FILE..tbCoDoctorRate (
    DoctorID        TEXT COLLATE CI NOT NULL,
    RoomClassID     TEXT COLLATE CI NOT NULL,
    Amount          NUMERIC DEFAULT 0,
    PRIMARY KEY (DoctorID, RoomClassID)
);

-- Relative-unit-value rates of procedures by room class.
CREATE TABLE BUILD_FILE..tbCoProcedureRUV (
    ProcedureID     TEXT COLLATE CI NOT NULL,
    RoomClassID     TEXT COLLATE CI NOT NULL,
    Rate            NUMERIC DEFAULT 0,
    PRIMARY KEY (ProcedureID, RoomClassID)
);

-- Accounts-receivable codes by revenue, department and kind of transaction
-- ('1' charge, '2' revocation, '3' stock item).
CREATE TABLE BUILD_FILE..tbCoARCode (
    RevenueID       TEXT COLLATE CI NOT NULL,
    DepartmentID    TEXT COLLATE CI NOT NULL,
    TransType       TEXT COLLATE CI NOT NULL,
    ARCode          TEXT COLLATE CI,
    PRIMARY KEY (RevenueID, DepartmentID, TransType)
);

-- Patient classes; isSpecial 1 or 9 prices the class from rate F.
CREATE TABLE BUILD_FILE..tbCoPatientClass (
    PatientClassID  TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    isSpecial       INTEGER
);

-- HMO prices of items by room class.
CREATE TABLE BUILD_FILE..tbCoHMORate (
    RevenueID       TEXT COLLATE CI NOT NULL,
    ItemID          TEXT COLLATE CI NOT NULL,
    RoomClassID     TEXT COLLATE CI NOT NULL,
    HMORate         NUMERIC DEFAULT 0,
    PRIMARY KEY (RevenueID, ItemID, RoomClassID)
);
