-- The outcome of a stay: the result and disposition catalogues of the
-- admitting office, and who discharged the admission.

CREATE TABLE PATIENT_DATA..tbAdmResult (
    ResultID        TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Result          TEXT COLLATE CI,
    Status          INTEGER DEFAULT 1
);

CREATE TABLE PATIENT_DATA..tbAdmDisposition (
    DispositionID   TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Disposition     TEXT COLLATE CI,
    Status          INTEGER DEFAULT 1
);

ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN DischargedBy TEXT COLLATE CI;
