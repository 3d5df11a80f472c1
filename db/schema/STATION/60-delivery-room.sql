-- The delivery room's own records: mothers in labor, deliveries, the babies
-- of each delivery and the list of baby delivery modes.

-- One row per labor entry. A mother's current row has PREVIOUS 0 (NULL counts
-- as 0); each later entry marks the earlier ones 1. A revoked mother's rows
-- carry "X" before the admission number.
CREATE TABLE STATION..TBMOTHERLABOR (
    LaborID         INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNUM           TEXT COLLATE CI NOT NULL,
    STARTEDLABOR    DATETIME,
    ENDLABOR        DATETIME,
    TRANSDATE       DATETIME,
    USERID          TEXT COLLATE CI,
    HOSTNAME        TEXT COLLATE CI,
    PREVIOUS        INTEGER DEFAULT 0
);
CREATE INDEX ix_TBMOTHERLABOR_IDNUM ON STATION..TBMOTHERLABOR(IDNUM, PREVIOUS);
-- The labor alert polls every few seconds for a current row without an end.
CREATE INDEX ix_TBMOTHERLABOR_Open ON STATION..TBMOTHERLABOR(ENDLABOR, PREVIOUS);

-- One row per delivery; DeliveryNum is given by STATION..sp_Save_Delivery_List_new.
-- The coded columns hold the option codes of the delivery window:
-- deliverymode "1" cesarean section / "2" normal delivery, Anesthesiatype
-- "1".."5", Fetus "1".."3", aogbs "1" term / "2" pre-term, CS1..CS5 the
-- cesarean markers.
CREATE TABLE STATION..tbDRMasterFile (
    DeliveryNum     INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum           TEXT COLLATE CI NOT NULL,
    HospNum         TEXT COLLATE CI,
    Age             TEXT COLLATE CI,
    RoomID          TEXT COLLATE CI,
    DateofDelivery  DATETIME,
    BabyName        TEXT COLLATE CI,
    BabyBirthDate   DATETIME,
    operationstart  DATETIME,
    operationend    DATETIME,
    BabySex         TEXT COLLATE CI,
    deliverymode    TEXT COLLATE CI,
    Anesthesiatype  TEXT COLLATE CI,
    Fetus           TEXT COLLATE CI,
    aogbs           TEXT COLLATE CI,
    CS1             TEXT COLLATE CI,
    CS2             TEXT COLLATE CI,
    CS3             TEXT COLLATE CI,
    CS4             TEXT COLLATE CI,
    CS5             TEXT COLLATE CI,
    Remarks         TEXT COLLATE CI,
    UserID          TEXT COLLATE CI,
    Surgeon1        TEXT COLLATE CI,
    Surgeon2        TEXT COLLATE CI,
    Surgeon3        TEXT COLLATE CI,
    Anesth1         TEXT COLLATE CI,
    Anesth2         TEXT COLLATE CI,
    anesth3         TEXT COLLATE CI,
    CNurse1         TEXT COLLATE CI,
    CNurse2         TEXT COLLATE CI,
    SNurse1         TEXT COLLATE CI,
    SNurse2         TEXT COLLATE CI,
    preopdiagnosis  TEXT COLLATE CI,
    postopdiagnosis TEXT COLLATE CI,
    RefNum          TEXT COLLATE CI,
    ProcedureID     TEXT COLLATE CI,
    TransDate       DATETIME
);
CREATE INDEX ix_tbDRMasterFile_IDNum ON STATION..tbDRMasterFile(IDNum, DeliveryNum);
CREATE INDEX ix_tbDRMasterFile_RefNum ON STATION..tbDRMasterFile(RefNum);

-- The baby delivery modes offered by the delivery window (Status 1 = active).
-- The window stores a mode as its place in the list of active modes, so the
-- list is read in ModeID order.
CREATE TABLE STATION..tbBuildDeliveryMode (
    ModeID          INTEGER PRIMARY KEY AUTOINCREMENT,
    Description     TEXT COLLATE CI,
    Status          INTEGER DEFAULT 1
);

-- One row per baby of a delivery (TRANSNUM = tbDRMasterFile.DeliveryNum).
-- The measurements are free text as the nurses type them.
CREATE TABLE STATION..TBDELIVERYBABYINFO (
    BabyID          INTEGER PRIMARY KEY AUTOINCREMENT,
    TRANSNUM        INTEGER NOT NULL,
    IDNUM           TEXT COLLATE CI,
    REFNUM          TEXT COLLATE CI,
    BABYNAME        TEXT COLLATE CI,
    SEX             TEXT COLLATE CI,
    BABYOUT         TEXT COLLATE CI,
    APGAR           TEXT COLLATE CI,
    PLACENTAOUT     TEXT COLLATE CI,
    WEIGHT          TEXT COLLATE CI,
    LENGTH          TEXT COLLATE CI,
    HEADC           TEXT COLLATE CI,
    CHESTC          TEXT COLLATE CI,
    ABDOMINALC      TEXT COLLATE CI,
    ARMC            TEXT COLLATE CI,
    RECTALC         TEXT COLLATE CI,
    TEMPERATURE     TEXT COLLATE CI,
    MOTHERBP        TEXT COLLATE CI,
    DELIVERYMODEID  INTEGER DEFAULT 0,
    DELIVERYMODE    TEXT COLLATE CI,
    REMARKS         TEXT COLLATE CI,
    USERID          TEXT COLLATE CI,
    TRANSDATE       DATETIME
);
CREATE INDEX ix_TBDELIVERYBABYINFO_TRANSNUM ON STATION..TBDELIVERYBABYINFO(TRANSNUM);
