-- Examination ordering: the catalogues the chart's and the pickers' lists are
-- filled from, the scratch rows of a send (the laboratory STAT list and the
-- departments' direct charging) and the bill-adjustment notes.
--
-- The catalogues are kept as station tables rather than views over
-- BUILD_FILE: an embedded database cannot hold a view over another attached
-- database. The demo data fills them from the priced BUILD_FILE catalogues.

-- Laboratory, X-ray and ultrasound: Common 'Y' puts the exam on the chart.
CREATE TABLE STATION..LaboratoryExams (
    Code            TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    sectioncode     TEXT COLLATE CI,
    Status          TEXT COLLATE CI,
    Common          TEXT COLLATE CI
);
CREATE TABLE STATION..XrayExams (
    Code            TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    Status          TEXT COLLATE CI,
    Common          TEXT COLLATE CI
);
CREATE TABLE STATION..UltraExams (
    Code            TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    Status          TEXT COLLATE CI,
    Common          TEXT COLLATE CI
);

-- The other departments the chart's other-department list dispatches on.
CREATE TABLE STATION..OtherExams (
    RevenueID       TEXT COLLATE CI NOT NULL PRIMARY KEY,
    ItemName        TEXT COLLATE CI
);

-- The six departments with a picker of their own: every active exam is listed.
CREATE TABLE STATION..PTExams (
    Code            TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    Status          TEXT COLLATE CI
);
CREATE TABLE STATION..CTExams (
    Code            TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    Status          TEXT COLLATE CI
);
CREATE TABLE STATION..RTSExams (
    Code            TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    Status          TEXT COLLATE CI
);
CREATE TABLE STATION..AudioExams (
    Code            TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    Status          TEXT COLLATE CI
);
CREATE TABLE STATION..HSExams (
    Code            TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    Status          TEXT COLLATE CI
);
CREATE TABLE STATION..NuclearExams (
    Code            TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    Status          TEXT COLLATE CI
);

-- The laboratory STAT list of a send: one row per laboratory line, keyed by
-- the send (SendID) so that two sends, even of one user, never touch each
-- other's rows. The laboratory request form is built from it.
CREATE TABLE STATION..tbNurse_StatRequest (
    RowID           INTEGER PRIMARY KEY AUTOINCREMENT,
    SendID          TEXT COLLATE CI NOT NULL,
    UserID          TEXT COLLATE CI,
    IDNum           TEXT COLLATE CI,
    RequestNum      TEXT COLLATE CI,
    ExamID          TEXT COLLATE CI,
    SpecimenID      TEXT COLLATE CI,
    SectionID       TEXT COLLATE CI,
    Stat            TEXT COLLATE CI,
    StationID       TEXT COLLATE CI,
    RequestDate     DATETIME
);
CREATE INDEX ix_tbNurse_StatRequest_Send ON STATION..tbNurse_StatRequest(SendID);

-- The lines a department's direct charging billed: one per request charged.
CREATE TABLE STATION..tbNurse_DepartmentCharging (
    RowID           INTEGER PRIMARY KEY AUTOINCREMENT,
    UserID          TEXT COLLATE CI,
    IDNum           TEXT COLLATE CI,
    RevenueID       TEXT COLLATE CI,
    RequestNum      TEXT COLLATE CI,
    ReferenceNum    TEXT COLLATE CI,
    Amount          NUMERIC DEFAULT 0,
    TransDate       DATETIME
);
CREATE INDEX ix_tbNurse_DepartmentCharging_Request ON STATION..tbNurse_DepartmentCharging(RequestNum);

-- The bill-adjustment note of a request sent past the cash-basis rule goes
-- to BILLING..tbBillAdjustInfo (the request number as its reference).

-- The chart's three lists show the common active exams of catalogues of
-- thousands: read through these, a list does not read its whole catalogue.
CREATE INDEX ix_LaboratoryExams_Common ON STATION..LaboratoryExams(Code) WHERE Status = 'A' AND Common = 'Y';
CREATE INDEX ix_XrayExams_Common ON STATION..XrayExams(Code) WHERE Status = 'A' AND Common = 'Y';
CREATE INDEX ix_UltraExams_Common ON STATION..UltraExams(Code) WHERE Status = 'A' AND Common = 'Y';
