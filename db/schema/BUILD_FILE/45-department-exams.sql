-- The priced catalogues of the departments that have a picker of their own
-- (physical therapy, CT scan, pulmonary, audiometry, heart station, nuclear
-- medicine). Prices are RateA to RateI, one per rate letter.
CREATE TABLE BUILD_FILE..tbCoPTExam (
    PTExamID        TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    RateA NUMERIC, RateB NUMERIC, RateC NUMERIC, RateD NUMERIC, RateE NUMERIC,
    RateF NUMERIC, RateG NUMERIC, RateH NUMERIC, RateI NUMERIC,
    Status          TEXT COLLATE CI DEFAULT 'A'
);
CREATE TABLE BUILD_FILE..tbCoCTExam (
    CTExamID        TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    RateA NUMERIC, RateB NUMERIC, RateC NUMERIC, RateD NUMERIC, RateE NUMERIC,
    RateF NUMERIC, RateG NUMERIC, RateH NUMERIC, RateI NUMERIC,
    Status          TEXT COLLATE CI DEFAULT 'A'
);
CREATE TABLE BUILD_FILE..tbCoRTSExam (
    RTSExamID       TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    RateA NUMERIC, RateB NUMERIC, RateC NUMERIC, RateD NUMERIC, RateE NUMERIC,
    RateF NUMERIC, RateG NUMERIC, RateH NUMERIC, RateI NUMERIC,
    Status          TEXT COLLATE CI DEFAULT 'A'
);
CREATE TABLE BUILD_FILE..tbCoAudioExam (
    AudioExamID     TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    RateA NUMERIC, RateB NUMERIC, RateC NUMERIC, RateD NUMERIC, RateE NUMERIC,
    RateF NUMERIC, RateG NUMERIC, RateH NUMERIC, RateI NUMERIC,
    Status          TEXT COLLATE CI DEFAULT 'A'
);
CREATE TABLE BUILD_FILE..tbCoHSExam (
    HSExamID        TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    RateA NUMERIC, RateB NUMERIC, RateC NUMERIC, RateD NUMERIC, RateE NUMERIC,
    RateF NUMERIC, RateG NUMERIC, RateH NUMERIC, RateI NUMERIC,
    Status          TEXT COLLATE CI DEFAULT 'A'
);
CREATE TABLE BUILD_FILE..tbCoNucExam (
    NucExamID       TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    RateA NUMERIC, RateB NUMERIC, RateC NUMERIC, RateD NUMERIC, RateE NUMERIC,
    RateF NUMERIC, RateG NUMERIC, RateH NUMERIC, RateI NUMERIC,
    Status          TEXT COLLATE CI DEFAULT 'A'
);
