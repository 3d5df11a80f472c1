-- The station's settings, feature switches, user rights and log.
-- Tables belong to this file; other areas add the columns they need with
-- ALTER TABLE ... ADD COLUMN in their own schema files.

-- The nursing-settings row (one row).
CREATE TABLE STATION..tbNursing_Settings (
    EnableMotherLabor INTEGER,
    ValidateUnusedMedClearance INTEGER,
    DRNoPreprinted INTEGER,
    ShowPrecautions INTEGER,
    NoRequestingAfterFinalNotice INTEGER,
    AppendDrugDescCharge INTEGER,
    PrintPHCSRequest INTEGER,
    AssessmentMaxItems INTEGER,
    DRShowLabSpecimen INTEGER,
    NurseResultDispositionOnly INTEGER
);

-- Feature switches and texts: one row per key; only status '1' counts.
CREATE TABLE STATION..tbNurseSetup (
    SetupID INTEGER PRIMARY KEY AUTOINCREMENT,
    Field TEXT COLLATE CI,
    value TEXT COLLATE CI,
    status TEXT COLLATE CI
);

-- Granted right codes per employee, "|"-separated ("|1|3|13").
CREATE TABLE STATION..tbNurseUserRights (
    EmployeeID TEXT COLLATE CI PRIMARY KEY,
    EmployeeRights TEXT COLLATE CI
);

-- The catalogue of right codes; only status 'A' is offered.
CREATE TABLE STATION..tbNurseUserSettings (
    SettingID INTEGER PRIMARY KEY AUTOINCREMENT,
    ItemID TEXT COLLATE CI,
    Description TEXT COLLATE CI,
    Status TEXT COLLATE CI
);

-- One row per logged event.
CREATE TABLE STATION..tbStationLogs (
    LogID INTEGER PRIMARY KEY AUTOINCREMENT,
    Idnum TEXT COLLATE CI,
    Transdate DATETIME,
    Remarks TEXT COLLATE CI,
    UserID TEXT COLLATE CI,
    Hostname TEXT COLLATE CI,
    StationID TEXT COLLATE CI
);
CREATE INDEX ix_tbStationLogs_Transdate ON STATION..tbStationLogs(Transdate);
CREATE INDEX ix_tbStationLogs_Idnum ON STATION..tbStationLogs(Idnum);
