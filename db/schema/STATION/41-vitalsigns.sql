-- Vital signs recorded by the station, one row per set.
CREATE TABLE STATION..tbNurseVitalSigns (
    VitalSignID         INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum               TEXT COLLATE CI NOT NULL,
    TransDate           DATETIME,
    BloodPressure       TEXT COLLATE CI,
    Temperature         TEXT COLLATE CI,
    PulseRate           TEXT COLLATE CI,
    RespiratoryRate     TEXT COLLATE CI,
    OxygenSaturation    TEXT COLLATE CI,
    UserID              TEXT COLLATE CI,
    ItemID              TEXT COLLATE CI,
    Protocol            TEXT COLLATE CI,
    ProtocolNum         INTEGER,
    Remarks             TEXT COLLATE CI,
    Remarks2            TEXT COLLATE CI,
    ScheduleTime        DATETIME,
    Status              TEXT COLLATE CI
);
CREATE INDEX ix_tbNurseVitalSigns_IDNum ON STATION..tbNurseVitalSigns(IDNum, TransDate);
