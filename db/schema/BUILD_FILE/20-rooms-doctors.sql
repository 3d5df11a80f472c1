-- Rooms, stations, accommodations, doctors and guarantor companies.

CREATE TABLE BUILD_FILE..tbCoStation (
    StationID       TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Station         TEXT COLLATE CI
);

CREATE TABLE BUILD_FILE..tbCoAccomodation (
    AccomodationID  TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI
);

CREATE TABLE BUILD_FILE..tbCoRoom (
    RoomID          TEXT COLLATE CI NOT NULL PRIMARY KEY,
    RoomClassID     TEXT COLLATE CI,
    RoomRate        NUMERIC DEFAULT 0,
    StationID       TEXT COLLATE CI,
    AccomodationID  TEXT COLLATE CI,
    Status          TEXT COLLATE CI DEFAULT 'A'
);
CREATE INDEX ix_tbCoRoom_Station ON BUILD_FILE..tbCoRoom(StationID);

CREATE TABLE BUILD_FILE..tbCoDoctor (
    DoctorID        TEXT COLLATE CI NOT NULL PRIMARY KEY,
    LastName        TEXT COLLATE CI,
    FirstName       TEXT COLLATE CI,
    MiddleName      TEXT COLLATE CI,
    Specialty       TEXT COLLATE CI,
    Status          TEXT COLLATE CI DEFAULT 'A'
);
CREATE INDEX ix_tbCoDoctor_Name ON BUILD_FILE..tbCoDoctor(LastName, FirstName);

CREATE TABLE BUILD_FILE..tbCoCompany (
    CompanyID       TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Company         TEXT COLLATE CI,
    IsHMO           INTEGER DEFAULT 0
);
