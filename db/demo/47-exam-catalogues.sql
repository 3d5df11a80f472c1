-- Examination catalogues of every department the station sends requests to.
-- The laboratory, X-ray and ultrasound lists come from the priced catalogues
-- above; Common 'Y' is what the chart shows at once.

INSERT INTO BUILD_FILE..tbCoLabExam
    (LabExamID, Description, LabSectionID, Stat, IsProcedure, OpenQuantity, MaxQty, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Status) VALUES
    ('PROT', 'PROTHROMBIN TIME', 'HEM', NULL, 0, 0, NULL, 400, 450, 500, 550, 600, 300, 650, 420, 450, 'A'),
    ('PLT', 'PLATELET COUNT', 'HEM', NULL, 0, 0, NULL, 200, 220, 240, 260, 280, 150, 300, 210, 220, 'A'),
    ('CREA', 'CREATININE', 'CHM', NULL, 0, 0, NULL, 220, 240, 260, 280, 300, 160, 320, 230, 240, 'A'),
    ('VDRL', 'VDRL / RPR (SYPHILIS SCREENING)', 'SER', NULL, 0, 0, NULL, 300, 330, 360, 390, 420, 220, 450, 310, 330, 'A'),
    ('HIV', 'HIV SCREENING', 'SER', NULL, 0, 0, NULL, 600, 650, 700, 750, 800, 450, 850, 620, 650, 'A'),
    ('ESR', 'ERYTHROCYTE SEDIMENTATION RATE', 'HEM', NULL, 0, 0, NULL, 150, 170, 190, 210, 230, 100, 250, 160, 170, 'I');

INSERT INTO BUILD_FILE..tbCoXrayExam
    (XrayExamID, Description, SectionID, IsProcedure, OpenQuantity, MaxQty, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Status) VALUES
    ('ABD', 'ABDOMEN SUPINE AND UPRIGHT', 'XR', 0, 0, NULL, 700, 780, 860, 940, 1020, 550, 1100, 740, 780, 'A'),
    ('CXRL', 'CHEST PA AND LATERAL', 'XR', 0, 0, NULL, 650, 720, 790, 860, 930, 500, 1000, 680, 720, 'A'),
    ('BABY', 'BABYGRAM', 'XR', 0, 0, NULL, 500, 550, 600, 650, 700, 380, 750, 520, 550, 'A');

INSERT INTO BUILD_FILE..tbCoUltraExam
    (UltraExamID, Description, SectionID, IsProcedure, OpenQuantity, MaxQty, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Status) VALUES
    ('TVS', 'TRANSVAGINAL ULTRASOUND', 'US', 0, 0, NULL, 1100, 1220, 1340, 1460, 1580, 850, 1700, 1160, 1220, 'A'),
    ('PELU', 'PELVIC ULTRASOUND', 'US', 0, 0, NULL, 1000, 1100, 1200, 1300, 1400, 780, 1500, 1050, 1100, 'A'),
    ('CRAN', 'CRANIAL ULTRASOUND (NEONATE)', 'US', 0, 0, NULL, 1500, 1650, 1800, 1950, 2100, 1150, 2250, 1580, 1650, 'A');

INSERT INTO STATION..LaboratoryExams (Code, Description, sectioncode, Status, Common)
SELECT LabExamID, Description, LabSectionID, Status,
       CASE WHEN LabExamID IN ('OGTT', 'HIV', 'ESR') THEN 'N' ELSE 'Y' END
  FROM BUILD_FILE..tbCoLabExam;
INSERT INTO STATION..XrayExams (Code, Description, Status, Common)
SELECT XrayExamID, Description, Status, CASE WHEN XrayExamID = 'ABD' THEN 'N' ELSE 'Y' END
  FROM BUILD_FILE..tbCoXrayExam;
INSERT INTO STATION..UltraExams (Code, Description, Status, Common)
SELECT UltraExamID, Description, Status, CASE WHEN UltraExamID = 'CRAN' THEN 'N' ELSE 'Y' END
  FROM BUILD_FILE..tbCoUltraExam;

INSERT INTO BUILD_FILE..tbCoPTExam (PTExamID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Status) VALUES
    ('PT01', 'POSTPARTUM EXERCISE PROGRAM', 450, 500, 550, 600, 650, 350, 700, 480, 500, 'A'),
    ('PT02', 'CHEST PHYSIOTHERAPY', 400, 440, 480, 520, 560, 300, 600, 420, 440, 'A'),
    ('PT03', 'TENS THERAPY', 500, 550, 600, 650, 700, 380, 750, 520, 550, 'I');
INSERT INTO BUILD_FILE..tbCoCTExam (CTExamID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Status) VALUES
    ('CT01', 'CT SCAN HEAD PLAIN', 4500, 5000, 5500, 6000, 6500, 3500, 7000, 4800, 5000, 'A'),
    ('CT02', 'CT SCAN WHOLE ABDOMEN WITH CONTRAST', 9500, 10500, 11500, 12500, 13500, 7500, 14500, 10000, 10500, 'A'),
    ('CT03', 'CT PELVIMETRY', 3800, 4200, 4600, 5000, 5400, 3000, 5800, 4000, 4200, 'A');
INSERT INTO BUILD_FILE..tbCoRTSExam (RTSExamID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Status) VALUES
    ('PA01', 'NEBULIZATION', 250, 280, 310, 340, 370, 180, 400, 260, 280, 'A'),
    ('PA02', 'ARTERIAL BLOOD GAS', 1200, 1320, 1440, 1560, 1680, 900, 1800, 1260, 1320, 'A'),
    ('PA03', 'OXYGEN INHALATION SETUP', 300, 330, 360, 390, 420, 220, 450, 310, 330, 'A');
INSERT INTO BUILD_FILE..tbCoAudioExam (AudioExamID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Status) VALUES
    ('AU01', 'NEWBORN HEARING SCREENING (OAE)', 800, 880, 960, 1040, 1120, 600, 1200, 840, 880, 'A'),
    ('AU02', 'AUDITORY BRAINSTEM RESPONSE', 2500, 2750, 3000, 3250, 3500, 1900, 3750, 2600, 2750, 'A');
INSERT INTO BUILD_FILE..tbCoHSExam (HSExamID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Status) VALUES
    ('HS01', 'ELECTROCARDIOGRAM (12 LEADS)', 350, 390, 430, 470, 510, 260, 550, 370, 390, 'A'),
    ('HS02', '2D ECHO WITH DOPPLER', 3500, 3850, 4200, 4550, 4900, 2700, 5250, 3650, 3850, 'A'),
    ('HS03', 'FETAL ECHOCARDIOGRAPHY', 4000, 4400, 4800, 5200, 5600, 3100, 6000, 4200, 4400, 'A');
INSERT INTO BUILD_FILE..tbCoNucExam (NucExamID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Status) VALUES
    ('NU01', 'THYROID SCAN', 3000, 3300, 3600, 3900, 4200, 2300, 4500, 3150, 3300, 'A'),
    ('NU02', 'THYROID UPTAKE (I-131)', 2200, 2420, 2640, 2860, 3080, 1700, 3300, 2300, 2420, 'A');

INSERT INTO STATION..PTExams (Code, Description, Status) SELECT PTExamID, Description, Status FROM BUILD_FILE..tbCoPTExam;
INSERT INTO STATION..CTExams (Code, Description, Status) SELECT CTExamID, Description, Status FROM BUILD_FILE..tbCoCTExam;
INSERT INTO STATION..RTSExams (Code, Description, Status) SELECT RTSExamID, Description, Status FROM BUILD_FILE..tbCoRTSExam;
INSERT INTO STATION..AudioExams (Code, Description, Status) SELECT AudioExamID, Description, Status FROM BUILD_FILE..tbCoAudioExam;
INSERT INTO STATION..HSExams (Code, Description, Status) SELECT HSExamID, Description, Status FROM BUILD_FILE..tbCoHSExam;
INSERT INTO STATION..NuclearExams (Code, Description, Status) SELECT NucExamID, Description, Status FROM BUILD_FILE..tbCoNucExam;

-- The departments of the chart's other-department list.
INSERT INTO STATION..OtherExams (RevenueID, ItemName) VALUES
    ('PT', 'PHYSICAL THERAPY'), ('CT', 'CT-SCAN'), ('PA', 'PULMONARY'), ('AU', 'AUDIOMETRY'),
    ('NU', 'NUCLEAR MEDICINE'), ('HS', 'HEART STATION'), ('MI', 'MAGNETIC RESONANCE IMAGING'),
    ('WC', 'CENTRE FOR WOMEN'), ('NE', 'NEUROLOGY');
