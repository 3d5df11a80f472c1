-- The operating-room department's schedule: its rooms, the day its scheduler
-- shows, and the bookings of the rooms (the stations' requests among them).

-- The operating rooms. A room without a status counts as active ('Y').
CREATE TABLE SCHEDULE..tbORRoom (
    RoomID          INTEGER PRIMARY KEY AUTOINCREMENT,
    RoomName        TEXT COLLATE CI NOT NULL,
    Status          TEXT COLLATE CI,
    SortOrder       INTEGER
);

-- The scheduler's day (first row only): the first hour shown (a time, stored
-- on 1900-01-01), the hours shown and the minutes of one row.
CREATE TABLE SCHEDULE..tbORApplication (
    StartTime           DATETIME,
    DayLength           INTEGER,
    ScheduleIncrement   INTEGER
);

-- One booking of a room, or a station's request waiting for a room (RoomName
-- Null, Status 'R'). Length in minutes. Status 'R' requested, 'B' booked,
-- 'C' cancelled.
CREATE TABLE SCHEDULE..tbORSchedule (
    ScheduleID          INTEGER PRIMARY KEY AUTOINCREMENT,
    RoomName            TEXT COLLATE CI,
    StartTime           DATETIME NOT NULL,
    Length              INTEGER NOT NULL,
    Description         TEXT COLLATE CI NOT NULL,
    CategoryName        TEXT COLLATE CI,
    IDNum               TEXT COLLATE CI,
    HospNum             TEXT COLLATE CI,
    ProcedureID         TEXT COLLATE CI,
    ProcedureName       TEXT COLLATE CI,
    SurgeonID           TEXT COLLATE CI,
    AnesthesiologistID  TEXT COLLATE CI,
    Remarks             TEXT COLLATE CI,
    RequestedBy         TEXT COLLATE CI,
    DepartmentID        TEXT COLLATE CI,
    RequestDate         DATETIME,
    Status              TEXT COLLATE CI
);
CREATE INDEX ix_tbORSchedule_StartTime ON SCHEDULE..tbORSchedule(StartTime);
CREATE INDEX ix_tbORSchedule_IDNum ON SCHEDULE..tbORSchedule(IDNum);
