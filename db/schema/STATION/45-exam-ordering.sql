-- Examination ordering: the catalogues the chart's and the pickers' lists are
-- filled from, the scratch rows of a send (the laboratory STAT list and the
-- departments' direct charging) and the bill-adjustment notes.
--
-- The catalogues are kept as station tables rather than views over
-- BUILD_FILE: an embedded database cannot hold a view over another attached
-- database. The demo data fills them from the priced BUILD_FILE catalogues.

-- Laboratory, X-ray and ultrasound: Common 'Y' puts the exam on the chart.
CREATE TABLE STATION..LaboratoryExams (
    Code            TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    sectioncode     TEXT COLLATE CI,
    Status          TEXT COLLATE CI,
    Common          TEXT COLLATE CI
);
CREATE TABLE STATION..XrayExams (
    Code            TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    Status          TEXT COLLATE CI,
    Common          TEXT COLLATE CI
);
CREATE TABLE STATION..UltraExams (
    Code            TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    Status          TEXT COLLATE CI,
    Common          TEXT COLLATE CI
);

-- The other departments the chart's other-department list dispatches on.
CREATE TABLE STATION..OtherExams (
    RevenueID       TEXT COLLATE CI NOT NULL PRIMARY KEY,
    ItemName        TEXT COLLATE CI
);

-- The six departments with a picker of their own: every active exam is listed.
CREATE TABLE STATION..PTExams (
    Code            TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    Status          TEXT COLLATE CI
);
CREATE TABLE STATION..CTExams (
    Code            TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    Status          TEXT COLLATE CI
);
CREATE TABLE STATION..RTSExams (
    Code            TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    Status          TEXT COLLATE CI
);
CREATE TABLE STATION..AudioExams (
    Code            TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    Status          TEXT COLLATE CI
);
CREATE TABLE STATION..HSExams (
    Code            TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    Status          TEXT COLLATE CI
);
CREATE TABLE STATION..NuclearExams (
    Code            TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    Status          TEXT COLLATE CI
);

-- The laboratory STAT list of a send: one row per laboratory line, keyed by
-- the send (SendID) so that two sends, even of one user, never touch each
-- other's rows. The laboratory request form is built from it.
CREATE TABLE STATION..tbNurse_StatRequest (
    RowID           INTEGER PRIMARY KEY AUTOINCREMENT,
    SendID          TEXT COLLATE CI NOT NULL,
    UserID          TEXT COLLATE CI,
    IDNum           TEXT COLLATE CI,
    RequestNum      TEXT COLLATE CI,
    ExamID          TEXT COLLATE CI,
    SpecimenID      TEXT COLLATE CI,
    SectionID       TEXT COLLATE CI,
    Stat            TEXT COLLATE CI,
    StationID       TEXT COLLATE CI,
    RequestDate     DATETIME
);
CREATE INDEX ix_tbNurse_StatRequest_Send ON STATION..tbNurse_StatRequest(SendID);

-- The lines a department's direct charging billed: one per request charged.
CREATE TABLE STATION..tbNurse_DepartmentCharging (
    RowID           INTEGER PRIMARY KEY AUTOINCREMENT,
    UserID          TEXT COLLATE CI,
    IDNum           TEXT COLLATE CI,
    RevenueID       TEXT COLLATE CI,
    RequestNum      TEXT COLLATE CI,
    ReferenceNum    TEXT COLLATE CI,
    Amount          NUMERIC DEFAULT 0,
    TransDate       DATETIME
);
CREATE INDEX ix_tbNurse_DepartmentCharging_Request ON STATION..tbNurse_DepartmentCharging(RequestNum);

-- The bill-adjustment note of a request sent past the cash-basis rule goes
-- to BILLING..tbBillAdjustInfo (the request number as its reference).

-- The chart's three lists show the common active exams of catalogues of
-- thousands: read through these, a list does not read its whole catalogue.
CREATE INDEX ix_LaboratoryExams_Common ON STATION..LaboratoryExams(Code) WHERE Status = 'A' AND Common = 'Y';
CREATE INDEX ix_XrayExams_Common ON STATION..XrayExams(Code) WHERE Status = 'A' AND Common = 'Y';
CREATE INDEX ix_UltraExams_Common ON STATION..UltraExams(Code) WHERE Status = 'A' AND Common = 'Y';

-- Each catalogue's count of changes, kept by the triggers below whoever
-- writes the catalogue (this station, another one, the department that
-- keeps it): the charts keep a catalogue's list between openings and read
-- it again only when its count has moved, not at every save the station's
-- database sees. A catalogue without a row has not changed since the
-- triggers were made. The name is plain text, not CI: the triggers run in
-- whatever program writes a catalogue, which need not know the collation.
CREATE TABLE STATION..tbExamCatalogueChanges (
    CatalogueTable  TEXT NOT NULL PRIMARY KEY,
    Changes         INTEGER NOT NULL
);
CREATE TRIGGER STATION..trLaboratoryExams_Insert AFTER INSERT ON LaboratoryExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('LaboratoryExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trLaboratoryExams_Update AFTER UPDATE ON LaboratoryExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('LaboratoryExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trLaboratoryExams_Delete AFTER DELETE ON LaboratoryExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('LaboratoryExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trXrayExams_Insert AFTER INSERT ON XrayExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('XrayExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trXrayExams_Update AFTER UPDATE ON XrayExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('XrayExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trXrayExams_Delete AFTER DELETE ON XrayExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('XrayExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trUltraExams_Insert AFTER INSERT ON UltraExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('UltraExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trUltraExams_Update AFTER UPDATE ON UltraExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('UltraExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trUltraExams_Delete AFTER DELETE ON UltraExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('UltraExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trOtherExams_Insert AFTER INSERT ON OtherExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('OtherExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trOtherExams_Update AFTER UPDATE ON OtherExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('OtherExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trOtherExams_Delete AFTER DELETE ON OtherExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('OtherExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trPTExams_Insert AFTER INSERT ON PTExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('PTExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trPTExams_Update AFTER UPDATE ON PTExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('PTExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trPTExams_Delete AFTER DELETE ON PTExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('PTExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trCTExams_Insert AFTER INSERT ON CTExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('CTExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trCTExams_Update AFTER UPDATE ON CTExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('CTExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trCTExams_Delete AFTER DELETE ON CTExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('CTExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trRTSExams_Insert AFTER INSERT ON RTSExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('RTSExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trRTSExams_Update AFTER UPDATE ON RTSExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('RTSExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trRTSExams_Delete AFTER DELETE ON RTSExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('RTSExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trAudioExams_Insert AFTER INSERT ON AudioExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('AudioExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trAudioExams_Update AFTER UPDATE ON AudioExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('AudioExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trAudioExams_Delete AFTER DELETE ON AudioExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('AudioExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trHSExams_Insert AFTER INSERT ON HSExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('HSExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trHSExams_Update AFTER UPDATE ON HSExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('HSExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trHSExams_Delete AFTER DELETE ON HSExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('HSExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trNuclearExams_Insert AFTER INSERT ON NuclearExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('NuclearExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trNuclearExams_Update AFTER UPDATE ON NuclearExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('NuclearExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
CREATE TRIGGER STATION..trNuclearExams_Delete AFTER DELETE ON NuclearExams
BEGIN
    INSERT INTO tbExamCatalogueChanges (CatalogueTable, Changes) VALUES ('NuclearExams', 1)
        ON CONFLICT (CatalogueTable) DO UPDATE SET Changes = Changes + 1;
END;
