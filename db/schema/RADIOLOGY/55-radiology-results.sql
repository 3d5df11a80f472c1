-- The radiology department's results: one row per examination done, keyed by
-- the request number, with the admission or visit it belongs to, the
-- examination's description as performed, when it was done and the
-- radiologist's interpretation.

CREATE TABLE RADIOLOGY..tbXRResult (
    RequestNum      TEXT COLLATE CI NOT NULL PRIMARY KEY,
    IDNum           TEXT COLLATE CI,
    HospNum         TEXT COLLATE CI,
    ExamID          TEXT COLLATE CI,
    Description     TEXT COLLATE CI,
    ExamDate        DATETIME,
    Interpretation  TEXT COLLATE CI,
    Radiologist     TEXT COLLATE CI
);
CREATE INDEX ix_tbXRResult_IDNum ON RADIOLOGY..tbXRResult(IDNum, ExamDate);

CREATE TABLE RADIOLOGY..tbUlResult (
    RequestNum      TEXT COLLATE CI NOT NULL PRIMARY KEY,
    IDNum           TEXT COLLATE CI,
    HospNum         TEXT COLLATE CI,
    ExamID          TEXT COLLATE CI,
    Description     TEXT COLLATE CI,
    ExamDate        DATETIME,
    Interpretation  TEXT COLLATE CI,
    Radiologist     TEXT COLLATE CI
);
CREATE INDEX ix_tbUlResult_IDNum ON RADIOLOGY..tbUlResult(IDNum, ExamDate);

CREATE TABLE RADIOLOGY..tbCTResult (
    RequestNum      TEXT COLLATE CI NOT NULL PRIMARY KEY,
    IDNum           TEXT COLLATE CI,
    HospNum         TEXT COLLATE CI,
    ExamID          TEXT COLLATE CI,
    Description     TEXT COLLATE CI,
    ExamDate        DATETIME,
    Interpretation  TEXT COLLATE CI,
    Radiologist     TEXT COLLATE CI
);
CREATE INDEX ix_tbCTResult_IDNum ON RADIOLOGY..tbCTResult(IDNum, ExamDate);
