-- The rows of the laboratory request form, one per examination, as the
-- station wrote them for the report. SendID keys the rows of one send so that
-- a form being built never clears another's rows.
CREATE TABLE LABORATORY..tbLabRequestForm (
    RowID           INTEGER PRIMARY KEY AUTOINCREMENT,
    SendID          TEXT COLLATE CI,
    Source          TEXT COLLATE CI,
    LabExamID       TEXT COLLATE CI,
    SpecimenID      TEXT COLLATE CI,
    BuildUserID     TEXT COLLATE CI,
    SectionID       TEXT COLLATE CI,
    RequestUserID   TEXT COLLATE CI,
    Stat            TEXT COLLATE CI,
    AccountNum      TEXT COLLATE CI,
    RequestNum      TEXT COLLATE CI,
    DoctorID        TEXT COLLATE CI,
    RequestDate     TEXT COLLATE CI,
    UserID          TEXT COLLATE CI,
    Created         DATETIME
);
CREATE INDEX ix_tbLabRequestForm_User ON LABORATORY..tbLabRequestForm(UserID, SendID);
