-- A mother with a history of confinements for the clinical summary
-- (hospital number 550001; admissions 550101 now and 550102 last year, an
-- out-patient visit 550103B in between), with the medicines issued to her
-- earlier stays and their radiology results; precautions on her current
-- admission and on two of the station's mothers. Times are relative to the
-- day the demo is created.

INSERT INTO PATIENT_DATA..tbMaster
    (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus, BloodType, Address, City, Father, Mother,
     Spouse, Religion, Nationality, BirthPlace, AccountNum) VALUES
    ('550001', 'BAUTISTA', 'CORAZON', 'VILLAR', '1993-08-21', 'F', 'MARRIED', 'O+', '45 P. del Rosario St.', 'Cebu City',
     'ERNESTO VILLAR', 'LOURDES VILLAR', 'MANUEL BAUTISTA', 'ROMAN CATHOLIC', 'FILIPINO', 'DUMAGUETE CITY', '550001');

INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum, Age, AttendingDr1, AdmittingDr, PatientType) VALUES
    ('550101', '550001', DATEADD(hour, -20, GETDATE()), NULL, 'DR-03', '550001', '31', 'D3001', 'D3001', 'I'),
    ('550102', '550001', DATEADD(day, -400, GETDATE()), DATEADD(day, -397, GETDATE()), 'DR-02', '550001', '30', 'D3001', 'D3002', 'I');

INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, ADMDiagnosis, ChiefComplaint, FinalDiagnosis, Precautions) VALUES
    ('550101', 'G2P1 PREGNANCY UTERINE 38 WEEKS, IN ACTIVE LABOR', 'LABOR PAINS SINCE 4 AM', NULL,
     'FALL RISK: assist when ambulating. Previous caesarean section - watch for scar pain.'),
    ('550102', 'G1P0 PREGNANCY UTERINE 39 WEEKS, CEPHALIC, NOT IN LABOR', 'WATERY VAGINAL DISCHARGE',
     'LOW TRANSVERSE CAESAREAN SECTION FOR CEPHALOPELVIC DISPROPORTION; LIVE BABY BOY', NULL);

INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum, Age, Doctor1, PatientType, StationID) VALUES
    ('550103B', '550001', DATEADD(day, -120, GETDATE()), DATEADD(minute, 150, DATEADD(day, -120, GETDATE())), '550001', '30', 'D3001', 'O', 'DR');

INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, Diagnosis, ChiefComplaint) VALUES
    ('550103B', 'PREGNANCY UTERINE 18 WEEKS, THREATENED ABORTION', 'VAGINAL SPOTTING');

-- The medicines the pharmacy issued to the earlier stays (the stock card,
-- with the dosage they were issued with; a medicine is never a bill line),
-- and a laboratory examination billed.
INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, Unit, ReorderLevel, Status, GenericName) VALUES
    ('PH5501', 'CEFAZOLIN 1 G VIAL', 'VIAL', 10, 'A', 'CEFAZOLIN'),
    ('PH5502', 'OXYTOCIN 10 IU/ML AMPULE', 'AMP', 10, 'A', 'OXYTOCIN'),
    ('PH5503', 'TRAMADOL 50 MG CAPSULE', 'CAP', 10, 'A', 'TRAMADOL'),
    ('PH5504', 'ISOXSUPRINE 10 MG TABLET', 'TAB', 10, 'A', 'ISOXSUPRINE');
INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID) VALUES
    ('550102', '550001', 'LB', 'CBC', 'COMPLETE BLOOD COUNT', 'L550001', DATEADD(day, -400, GETDATE()), 1, 350, 'N001', 'DR');
INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum, Quantity, Amount, UserID, DosageID, RevenueID, PatientType) VALUES
    ('550001', '550102', 'PH5501', DATEADD(day, -400, GETDATE()), 'C550001', 2, 560, 'N001', '1 G IV Q8H', 'PH', 'I'),
    ('550001', '550102', 'PH5502', DATEADD(day, -400, GETDATE()), 'C550001', 3, 270, 'N001', '10 IU IM AFTER DELIVERY', 'PH', 'I'),
    ('550001', '550102', 'PH5503', DATEADD(day, -399, GETDATE()), 'C550002', 6, 180, 'N002', '1 CAP Q6H PRN PAIN', 'PH', 'I'),
    ('550001', '550103B', 'PH5504', DATEADD(day, -120, GETDATE()), 'C550003', 9, 135, 'N002', '1 TAB TID', 'PH', 'O');

-- Radiology results of the earlier stays.
INSERT INTO RADIOLOGY..tbXRResult (RequestNum, IDNum, HospNum, ExamID, Description, ExamDate, Interpretation, Radiologist) VALUES
    ('XR550001', '550102', '550001', 'CXR', 'CHEST PA', DATEADD(day, -400, GETDATE()),
     'The lungs are clear. The heart is not enlarged. Impression: normal chest.', 'DR. P. UY');
INSERT INTO RADIOLOGY..tbUlResult (RequestNum, IDNum, HospNum, ExamID, Description, ExamDate, Interpretation, Radiologist) VALUES
    ('US550001', '550103B', '550001', 'PELU', 'PELVIC ULTRASOUND', DATEADD(day, -120, GETDATE()),
     'Single live intrauterine pregnancy, 18 weeks by biometry. Small subchorionic hemorrhage.', 'DR. P. UY'),
    ('US550002', '550102', '550001', 'BPS', 'BIOPHYSICAL PROFILE', DATEADD(day, -401, GETDATE()),
     'Biophysical score 8/8. Cephalic presentation, adequate amniotic fluid.', 'DR. P. UY');
INSERT INTO RADIOLOGY..tbCTResult (RequestNum, IDNum, HospNum, ExamID, Description, ExamDate, Interpretation, Radiologist) VALUES
    ('CT550001', '550102', '550001', 'CT04', 'CT SCAN OF THE WHOLE ABDOMEN', DATEADD(day, -398, GETDATE()),
     'No intra-abdominal collection. Post-operative changes of the lower abdominal wall.', 'DR. A. GO');

-- Precautions of two of the station's mothers (when the demo has them).
UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = 'LATEX ALLERGY: use non-latex gloves and catheters.'
 WHERE IDNum = '400101';
UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = 'Seizure precautions: padded side rails, magnesium sulfate drip.'
 WHERE IDNum = '400104';
