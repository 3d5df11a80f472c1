-- The station's nursing profile of an admission or visit: past, family and
-- personal and social history codes, the brief history and the physical
-- examination by body region.
CREATE TABLE STATION..tbNurseProfile (
    Hospnum         TEXT COLLATE CI NOT NULL,
    IDNum           TEXT COLLATE CI NOT NULL,
    BriefHistory    TEXT COLLATE CI,
    PEskin          TEXT COLLATE CI,
    PEheadneck      TEXT COLLATE CI,
    PEthorax        TEXT COLLATE CI,
    PEabdomen       TEXT COLLATE CI,
    PEextremeties   TEXT COLLATE CI,
    PElympnodes     TEXT COLLATE CI,
    PEgenitalia     TEXT COLLATE CI,
    PErectal        TEXT COLLATE CI,
    PEneurological  TEXT COLLATE CI,
    PH1             TEXT COLLATE CI,
    PH2             TEXT COLLATE CI,
    PH3             TEXT COLLATE CI,
    PH4             TEXT COLLATE CI,
    PSH1            TEXT COLLATE CI,
    PSH2            TEXT COLLATE CI,
    PSH3            TEXT COLLATE CI,
    FH1             TEXT COLLATE CI,
    FH2             TEXT COLLATE CI,
    FH3             TEXT COLLATE CI,
    FH4             TEXT COLLATE CI,
    TransDate       DATETIME,
    UserID          TEXT COLLATE CI,
    Others          TEXT COLLATE CI,
    PEOthers        TEXT COLLATE CI,
    PRIMARY KEY (Hospnum, IDNum)
);
