-- The station's reports: the list the patient chart offers, and the work
-- table the discharge-list preparation fills for its report.

-- One row per report of the chart's report list; ReportType says which report
-- a double-click opens ("0" diet list, "1" census by station, ...). Only
-- RecordStatus 1 is offered.
CREATE TABLE STATION..tbNurse_ReportList (
    ReportID        INTEGER PRIMARY KEY AUTOINCREMENT,
    ReportType      TEXT COLLATE CI NOT NULL,
    ReportName      TEXT COLLATE CI,
    RecordStatus    INTEGER DEFAULT 1
);

-- The discharges of one station and day as STATION..Nurse_dischargeList
-- prepared them for the discharge report. Each workstation (HostName) keeps
-- its own rows, replaced by its next preparation.
CREATE TABLE STATION..tbNurseDischargeList (
    ListID          INTEGER PRIMARY KEY AUTOINCREMENT,
    HostName        TEXT COLLATE CI,
    StationID       TEXT COLLATE CI,
    ListDate        DATETIME,
    IDNum           TEXT COLLATE CI,
    HospNum         TEXT COLLATE CI,
    PatientName     TEXT COLLATE CI,
    PatientType     TEXT COLLATE CI,
    RoomID          TEXT COLLATE CI,
    AdmDate         DATETIME,
    DcrDate         DATETIME,
    Doctor          TEXT COLLATE CI,
    Diagnosis       TEXT COLLATE CI,
    PreparedAt      DATETIME
);
CREATE INDEX ix_tbNurseDischargeList_Host ON STATION..tbNurseDischargeList(HostName, StationID);
