-- The laboratory's released results: one row per result line of an
-- examination (a profile such as the complete blood count has several
-- lines). Section groups the result forms: CHEMISTRY, HEMATOLOGY,
-- IMMUNOSEROLOGY, MICROBIOLOGY, MICROSCOPIC.
CREATE TABLE LABORATORY..tbLabResult (
    ResultID        INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum           TEXT COLLATE CI NOT NULL,
    HospNum         TEXT COLLATE CI,
    RequestNum      TEXT COLLATE CI,
    Section         TEXT COLLATE CI,
    LabExamID       TEXT COLLATE CI,
    Exam            TEXT COLLATE CI,
    LineNum         INTEGER DEFAULT 1,
    Parameter       TEXT COLLATE CI,
    Result          TEXT COLLATE CI,
    Unit            TEXT COLLATE CI,
    NormalValue     TEXT COLLATE CI,
    Flag            TEXT COLLATE CI,
    Specimen        TEXT COLLATE CI,
    ResultDate      DATETIME,
    MedTech         TEXT COLLATE CI,
    Pathologist     TEXT COLLATE CI,
    Remarks         TEXT COLLATE CI
);
CREATE INDEX ix_tbLabResult_IDNum ON LABORATORY..tbLabResult(IDNum, Section, ResultDate);
