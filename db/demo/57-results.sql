-- Results in every examining department for the mother in labor (400101):
-- radiology readings (one by a radiologist missing from the doctors'
-- catalogue, one in rich text), some two hundred laboratory result lines
-- drawn every few hours since her admission, heart-station, rehabilitation,
-- nuclear, pulmonary and neurology results. Some fields are Null, as real
-- results have them (no radiologist code, no charge slip, a line without a
-- normal value or not yet resulted). Times are relative to the demo's creation.

INSERT INTO RADIOLOGY..tbXRResult (RequestNum, IDNum, HospNum, ExamID, Description, ExamDate, RequestDate, ResultDate, Interpretation, Radiologist, RadiologistID) VALUES
    ('XR190001', '400101', '400001', 'CXR', 'CHEST PA', DATEADD(minute, -1500, GETDATE()), DATEADD(minute, -1560, GETDATE()), DATEADD(minute, -1440, GETDATE()),
     'Both lung fields are clear. Heart is not enlarged. Impression: normal chest findings.', 'DR. M. ESPINOSA', 'D005'),
    ('XR190002', '400101', '400001', 'PELV', 'PELVIMETRY', DATEADD(minute, -600, GETDATE()), DATEADD(minute, -660, GETDATE()), NULL,
     NULL, NULL, NULL);
INSERT INTO RADIOLOGY..tbUlResult (RequestNum, IDNum, HospNum, ExamID, Description, ExamDate, RequestDate, ResultDate, Interpretation, Radiologist, RadiologistID) VALUES
    ('US190001', '400101', '400001', 'BPS', 'BIOPHYSICAL PROFILE', DATEADD(minute, -1380, GETDATE()), DATEADD(minute, -1400, GETDATE()), DATEADD(minute, -1320, GETDATE()),
     'Single live intrauterine pregnancy, cephalic. Biophysical score 8/8. Amniotic fluid index 12 cm. Placenta fundal, grade II.', 'DR. L. BAUTISTA', 'D002'),
    ('US190002', '400101', '400001', 'DOPV', 'DOPPLER VELOCIMETRY', DATEADD(minute, -300, GETDATE()), DATEADD(minute, -320, GETDATE()), DATEADD(minute, -240, GETDATE()),
     'Umbilical artery S/D ratio 2.6, within normal limits for age of gestation.', 'DR. P. UY', 'D0099');
INSERT INTO RADIOLOGY..tbCTResult (RequestNum, IDNum, HospNum, ExamID, Description, ExamDate, RequestDate, ResultDate, Interpretation, Radiologist, RadiologistID) VALUES
    ('CT190001', '400101', '400001', 'CT01', 'CT SCAN HEAD PLAIN', DATEADD(minute, -900, GETDATE()), DATEADD(minute, -960, GETDATE()), DATEADD(minute, -840, GETDATE()),
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0\fs20 {\b FINDINGS:} No intracranial hemorrhage. No mass effect or midline shift. Ventricles are normal in size.\par {\b IMPRESSION:} Normal plain cranial CT scan.\par}',
     'DR. A. GO', NULL);

WITH draws(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM draws WHERE k < 11),
lines(Section, LabExamID, Exam, LineNum, Parameter, Unit, NormalValue, Base, Step, Times) AS (
    SELECT 'HEMATOLOGY', 'CBC', 'COMPLETE BLOOD COUNT', 1, 'Hemoglobin', 'g/L', '120 - 160', 112, -1.5, 12
    UNION ALL SELECT 'HEMATOLOGY', 'CBC', 'COMPLETE BLOOD COUNT', 2, 'Hematocrit', 'L/L', '0.37 - 0.47', 0.34, -0.004, 12
    UNION ALL SELECT 'HEMATOLOGY', 'CBC', 'COMPLETE BLOOD COUNT', 3, 'White blood cells', 'x10^9/L', '5.0 - 10.0', 10.5, 0.4, 12
    UNION ALL SELECT 'HEMATOLOGY', 'CBC', 'COMPLETE BLOOD COUNT', 4, 'Platelet count', 'x10^9/L', '150 - 400', 160, -6, 12
    UNION ALL SELECT 'HEMATOLOGY', 'CBC', 'COMPLETE BLOOD COUNT', 5, 'Neutrophils', NULL, '0.55 - 0.65', 0.70, 0.01, 12
    UNION ALL SELECT 'HEMATOLOGY', 'CBC', 'COMPLETE BLOOD COUNT', 6, 'Lymphocytes', NULL, '0.25 - 0.35', 0.22, -0.01, 12
    UNION ALL SELECT 'BLOOD CHEMISTRY', 'RBS', 'RANDOM BLOOD SUGAR', 1, 'Random blood sugar', 'mmol/L', '3.9 - 7.8', 5.2, 0.3, 12
    UNION ALL SELECT 'BLOOD CHEMISTRY', 'CREA', 'CREATININE', 1, 'Creatinine', 'umol/L', '53 - 97', 88, 2, 12
    UNION ALL SELECT 'BLOOD CHEMISTRY', 'BUN', 'BLOOD UREA NITROGEN', 1, 'Blood urea nitrogen', 'mmol/L', '2.5 - 6.4', 4.1, 0.2, 12
    UNION ALL SELECT 'BLOOD CHEMISTRY', 'BUA', 'URIC ACID', 1, 'Uric acid', 'umol/L', '150 - 360', 380, 6, 12
    UNION ALL SELECT 'BLOOD CHEMISTRY', 'SGOT', 'SGOT (AST)', 1, 'SGOT (AST)', 'U/L', '0 - 40', 52, 3, 12
    UNION ALL SELECT 'BLOOD CHEMISTRY', 'SGPT', 'SGPT (ALT)', 1, 'SGPT (ALT)', 'U/L', '0 - 41', 47, 2, 12
    UNION ALL SELECT 'BLOOD CHEMISTRY', 'LDH', 'LACTATE DEHYDROGENASE', 1, 'LDH', 'U/L', '135 - 214', 410, 15, 12
    UNION ALL SELECT 'BLOOD CHEMISTRY', 'NA', 'SODIUM', 1, 'Sodium', 'mmol/L', '135 - 145', 138, -0.5, 12
    UNION ALL SELECT 'BLOOD CHEMISTRY', 'K', 'POTASSIUM', 1, 'Potassium', 'mmol/L', '3.5 - 5.1', 4.0, 0.05, 12
    UNION ALL SELECT 'BLOOD CHEMISTRY', 'MG', 'SERUM MAGNESIUM', 1, 'Magnesium', 'mmol/L', NULL, 1.8, 0.25, 12
    UNION ALL SELECT 'CLINICAL MICROSCOPY', 'UA', 'URINALYSIS', 1, 'Color', NULL, 'YELLOW', NULL, NULL, 3
    UNION ALL SELECT 'CLINICAL MICROSCOPY', 'UA', 'URINALYSIS', 2, 'pH', NULL, '4.5 - 8.0', 6.0, 0.5, 3
    UNION ALL SELECT 'CLINICAL MICROSCOPY', 'UA', 'URINALYSIS', 3, 'Specific gravity', NULL, '1.005 - 1.030', 1.015, 0.005, 3
    UNION ALL SELECT 'CLINICAL MICROSCOPY', 'UA', 'URINALYSIS', 4, 'Protein', NULL, 'NEGATIVE', NULL, NULL, 3
    UNION ALL SELECT 'CLINICAL MICROSCOPY', 'UA', 'URINALYSIS', 5, 'Pus cells', '/hpf', '0 - 5', 2, 1, 3
    UNION ALL SELECT 'CLINICAL MICROSCOPY', 'UA', 'URINALYSIS', 6, 'Red blood cells', '/hpf', '0 - 2', 1, 1, 3
    UNION ALL SELECT 'SEROLOGY', 'HBSAG', 'HEPATITIS B SURFACE ANTIGEN', 1, 'HBsAg', NULL, 'NONREACTIVE', NULL, NULL, 1
    UNION ALL SELECT 'SEROLOGY', 'RPR', 'RAPID PLASMA REAGIN', 1, 'RPR', NULL, 'NONREACTIVE', NULL, NULL, 1
    UNION ALL SELECT 'SEROLOGY', 'HIV', 'HIV SCREENING', 1, 'HIV 1/2 antibodies', NULL, 'NONREACTIVE', NULL, NULL, 1
    UNION ALL SELECT 'BLOOD BANK', 'BT', 'BLOOD TYPING', 1, 'ABO group', NULL, NULL, NULL, NULL, 1
    UNION ALL SELECT 'BLOOD BANK', 'BT', 'BLOOD TYPING', 2, 'Rh (D) typing', NULL, NULL, NULL, NULL, 1
    UNION ALL SELECT 'BLOOD BANK', 'XMATCH', 'CROSSMATCHING (1 UNIT PRBC)', 1, 'Crossmatch', NULL, 'COMPATIBLE', NULL, NULL, 2)
INSERT INTO LABORATORY..tbLabResult
    (IDNum, HospNum, RequestNum, Section, LabExamID, Exam, LineNum, Parameter, Result, Unit, NormalValue, Flag, Specimen, ResultDate, MedTech, Pathologist, Remarks, ChargeSlip)
SELECT '400101', '400001', CONCAT('L19', l.LabExamID, d.k), l.Section, l.LabExamID, l.Exam, l.LineNum, l.Parameter,
       CASE WHEN l.Parameter = 'Neutrophils' AND d.k = 2 THEN NULL
            WHEN l.Parameter = 'Color' THEN 'YELLOW'
            WHEN l.Parameter = 'Protein' THEN CASE WHEN d.k = 0 THEN '+1' ELSE '+2' END
            WHEN l.Parameter IN ('HBsAg', 'RPR', 'HIV 1/2 antibodies') THEN 'NONREACTIVE'
            WHEN l.Parameter = 'ABO group' THEN 'O'
            WHEN l.Parameter = 'Rh (D) typing' THEN 'POSITIVE'
            WHEN l.Parameter = 'Crossmatch' THEN 'COMPATIBLE'
            ELSE CONCAT(ROUND(l.Base + l.Step * (l.Times - 1 - d.k), 3), '') END,
       l.Unit, l.NormalValue, NULL,
       CASE WHEN l.Section = 'CLINICAL MICROSCOPY' THEN 'URINE' ELSE 'WHOLE BLOOD' END,
       DATEADD(minute, -45 - 170 * d.k, GETDATE()),
       'GARCIA, PEDRO S., RMT', 'DR. ANTONIO SY', NULL,
       CASE WHEN d.k = 3 THEN NULL ELSE CONCAT('C19', d.k) END
  FROM lines l CROSS JOIN draws d
 WHERE d.k < l.Times;

INSERT INTO STATION..tbDepartmentResult
    (DepartmentID, IDNum, HospNum, RequestNum, ReferenceNum, ChargeSlip, ExamID, Description, RequestDate, ResultDate, FormType, AttendingID, ReaderID,
     Interpretation, Result, InitialEvaluation, Endorsement, SectionID, FileNumber) VALUES
    ('HS', '400101', '400001', 'HS190001', NULL, 'C19101', 'ECG12', '12-LEAD ECG', DATEADD(minute, -1450, GETDATE()), DATEADD(minute, -1400, GETDATE()), 'I', 'D001', 'D007',
     'Sinus tachycardia, rate 104/min. No ST-T changes.', NULL, NULL, NULL, NULL, NULL),
    ('HS', '400101', '400001', 'HS190002', NULL, NULL, '2DECHO', '2D ECHOCARDIOGRAPHY', DATEADD(minute, -700, GETDATE()), NULL, 'D', 'D001', NULL,
     NULL, NULL, NULL, NULL, NULL, NULL),
    ('PT', '400101', '400001', 'PT190001', 'R19001', 'C19102', 'PTEVAL', 'PHYSICAL THERAPY EVALUATION', DATEADD(minute, -1300, GETDATE()), DATEADD(minute, -1200, GETDATE()), NULL, 'D001', NULL,
     NULL, 'Able to ambulate with assistance. Pain score 6/10 on movement.', 'Low back pain of pregnancy; no neurologic deficit.', 'Home exercise program after delivery; follow up at the rehabilitation clinic in 2 weeks.', NULL, NULL),
    ('NU', '400101', '400001', 'NU190001', NULL, 'C19103', 'THYSCAN', 'THYROID UPTAKE', DATEADD(minute, -1350, GETDATE()), DATEADD(minute, -1000, GETDATE()), NULL, 'D001', 'D003',
     '24-hour radioiodine uptake 18%, within normal limits.', NULL, NULL, NULL, NULL, NULL),
    ('PF', '400101', '400001', 'PF190001', NULL, 'C19104', 'ABG', 'ARTERIAL BLOOD GAS', DATEADD(minute, -500, GETDATE()), DATEADD(minute, -470, GETDATE()), 'A', 'D001', 'D006',
     'pH 7.44, pCO2 31, pO2 96, HCO3 21. Compensated respiratory alkalosis.', NULL, NULL, NULL, NULL, NULL),
    ('PF', '400101', '400001', 'PF190002', NULL, NULL, 'SPIRO', 'SPIROMETRY', DATEADD(minute, -1100, GETDATE()), DATEADD(minute, -1050, GETDATE()), NULL, 'D001', NULL,
     NULL, NULL, NULL, NULL, NULL, NULL),
    ('NE', '400101', '400001', 'NE190001', NULL, 'C19105', 'EEG', 'ELECTROENCEPHALOGRAPHY', DATEADD(minute, -800, GETDATE()), DATEADD(minute, -600, GETDATE()), NULL, 'D001', 'D007',
     'Normal awake EEG.', NULL, NULL, NULL, 'EEG', 'F19-0001');
