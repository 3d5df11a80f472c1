-- What the station's discharge work keeps in the station database.

-- Whether the discharge list takes result and disposition from the
-- admission tables' lists (1) or from fixed options (0 or Null).
ALTER TABLE STATION..tbNursing_Settings ADD COLUMN isAllowShowNewResult INTEGER;

-- Who revoked a discharge order, when and why.
ALTER TABLE STATION..TBNURSEDISCHARGENOTICE ADD COLUMN RevokedBy TEXT COLLATE CI;
ALTER TABLE STATION..TBNURSEDISCHARGENOTICE ADD COLUMN RevokeDate DATETIME;
ALTER TABLE STATION..TBNURSEDISCHARGENOTICE ADD COLUMN RevokeRemarks TEXT COLLATE CI;

-- A room kept for an admission while the patient is elsewhere (Status 'M'
-- maintained; 'R' released once the patient moved for good).
CREATE TABLE STATION..tbNurseMaintainedRoom (
    MaintainedID    INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum           TEXT COLLATE CI NOT NULL,
    RoomID          TEXT COLLATE CI,
    Status          TEXT COLLATE CI,
    MaintainedBy    TEXT COLLATE CI,
    MaintainedDate  DATETIME,
    UpdatedBy       TEXT COLLATE CI,
    UpdatedDate     DATETIME
);
CREATE INDEX ix_tbNurseMaintainedRoom_IDNum ON STATION..tbNurseMaintainedRoom(IDNum, Status);

-- Room transfers the station asks the admitting office to carry out.
CREATE TABLE STATION..tbNurseRoomTransferRequest (
    RequestID       INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum           TEXT COLLATE CI NOT NULL,
    RoomID          TEXT COLLATE CI,
    TransferDate    DATETIME,
    UserID          TEXT COLLATE CI,
    RoomRate        NUMERIC DEFAULT 0,
    Flag            TEXT COLLATE CI,
    RequestDate     DATETIME,
    Status          TEXT COLLATE CI
);
CREATE INDEX ix_tbNurseRoomTransferRequest_IDNum ON STATION..tbNurseRoomTransferRequest(IDNum);
