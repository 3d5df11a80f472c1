-- What a printed radiology result carries beyond the reading: the film
-- number, the department's telephone, the control number, remarks and the
-- co-reading radiologists.
ALTER TABLE RADIOLOGY..tbXRResult ADD COLUMN XrayNum TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbXRResult ADD COLUMN TelNum TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbXRResult ADD COLUMN ControlNum TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbXRResult ADD COLUMN Remarks TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbXRResult ADD COLUMN Radiologist2 TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbXRResult ADD COLUMN Radiologist3 TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbXRResult ADD COLUMN Radiologist4 TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbUlResult ADD COLUMN XrayNum TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbUlResult ADD COLUMN TelNum TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbUlResult ADD COLUMN ControlNum TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbUlResult ADD COLUMN Remarks TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbUlResult ADD COLUMN Radiologist2 TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbUlResult ADD COLUMN Radiologist3 TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbUlResult ADD COLUMN Radiologist4 TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbCTResult ADD COLUMN XrayNum TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbCTResult ADD COLUMN TelNum TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbCTResult ADD COLUMN ControlNum TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbCTResult ADD COLUMN Remarks TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbCTResult ADD COLUMN Radiologist2 TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbCTResult ADD COLUMN Radiologist3 TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbCTResult ADD COLUMN Radiologist4 TEXT COLLATE CI;

-- The rows "RadioResult.Rpt" prints: each print replaces the rows of its
-- user and admission (RADIOLOGY..SPRADIO_ResultPrint writes them).
CREATE TABLE RADIOLOGY..tbRadioResult (
    PrintID         INTEGER PRIMARY KEY AUTOINCREMENT,
    PatientName     TEXT COLLATE CI,
    HospNum         TEXT COLLATE CI,
    Doctor          TEXT COLLATE CI,
    ExamName        TEXT COLLATE CI,
    CivilStatus     TEXT COLLATE CI,
    Age             TEXT COLLATE CI,
    Sex             TEXT COLLATE CI,
    AdmNum          TEXT COLLATE CI,
    XrayNum         TEXT COLLATE CI,
    RoomID          TEXT COLLATE CI,
    TransDate       TEXT COLLATE CI,
    Interpretation  TEXT COLLATE CI,
    ReadingDoctor   TEXT COLLATE CI,
    ExtraText       TEXT COLLATE CI,
    TelNum          TEXT COLLATE CI,
    FilmNum         TEXT COLLATE CI,
    ControlNum      TEXT COLLATE CI,
    UserID          TEXT COLLATE CI,
    Radiologist2    TEXT COLLATE CI,
    Remarks         TEXT COLLATE CI,
    Reserved        TEXT COLLATE CI,
    RadCode         TEXT COLLATE CI,
    Radiologist3    TEXT COLLATE CI,
    Radiologist4    TEXT COLLATE CI
);
CREATE INDEX ix_tbRadioResult_User ON RADIOLOGY..tbRadioResult(UserID, AdmNum);
