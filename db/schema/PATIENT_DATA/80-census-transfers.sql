-- What the station's census and room-transfer reports read beyond the
-- patient registry.

-- One row per room transfer of an admission (written by the transfer,
-- PATIENT_DATA..sp_Adm_RoomTransfer): from which room to which, when, at
-- which room rate and by whom.
CREATE TABLE PATIENT_DATA..tbPatientRoomTransfer (
    TransferID      INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum           TEXT COLLATE CI NOT NULL,
    HospNum         TEXT COLLATE CI,
    FromRoomID      TEXT COLLATE CI,
    ToRoomID        TEXT COLLATE CI,
    TransferDate    DATETIME,
    RoomRate        NUMERIC DEFAULT 0,
    UserID          TEXT COLLATE CI,
    StationID       TEXT COLLATE CI,
    Remarks         TEXT COLLATE CI
);
CREATE INDEX ix_tbPatientRoomTransfer_Date ON PATIENT_DATA..tbPatientRoomTransfer(TransferDate);
CREATE INDEX ix_tbPatientRoomTransfer_IDNum ON PATIENT_DATA..tbPatientRoomTransfer(IDNum);

-- The daily census of a station as PATIENT_DATA..sp_Adm_CensusByStation
-- recorded it: patients in the station's rooms at the end of the day,
-- admitted and discharged that day. One row per day and station.
CREATE TABLE PATIENT_DATA..tbAdmCensusByStation (
    CensusDate      DATETIME NOT NULL,
    StationID       TEXT COLLATE CI NOT NULL,
    InHouse         INTEGER DEFAULT 0,
    Admitted        INTEGER DEFAULT 0,
    Discharged      INTEGER DEFAULT 0,
    RecordedAt      DATETIME,
    PRIMARY KEY (CensusDate, StationID)
);

-- The level of nursing care of an admission ("LEVEL 1 - MINIMAL" to
-- "LEVEL 4 - INTENSIVE"), kept by the station.
ALTER TABLE PATIENT_DATA..tbPatient2 ADD COLUMN LevelOfCare TEXT COLLATE CI;
