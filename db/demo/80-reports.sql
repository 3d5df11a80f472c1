-- What the station's reports print on the demo hospital: the chart's report
-- list, three mothers of the station (hospital numbers 8000xx, admissions
-- 8001xx, visit 8002xxB) and one of the medical ICU (800004), with their
-- deliveries, charges, issued medicines and supplies, requests, laboratory
-- results, labor, vital signs, room transfers and discharge notices. Times
-- are relative to the day the demo is created.
-- 800101: HMO patient, delivered normally yesterday, discharged early today.
-- 800102: on cash basis, severe preeclampsia, caesarean section yesterday,
--         transferred from DR-01 to DR-04 last evening.
-- 800201B: out-patient visit of last night, sent home early today.
-- 800103: in the medical ICU (station "MIC").

INSERT INTO STATION..tbNurse_ReportList (ReportType, ReportName, RecordStatus) VALUES
    ('0', 'Diet List', 1),
    ('1', 'Census Report by Station', 1),
    ('2', 'Discharges for the Day', 1),
    ('3', 'List of Request and Orders', 1),
    ('4', 'Posted Medicines', 1),
    ('5', 'Posted Supplies', 1),
    ('6', 'List of Processed Requests', 1),
    ('7', 'Patient Discharge Notice Status', 1),
    ('8', 'Income Report (Detailed)', 1),
    ('9', 'Income Report (Summary)', 1),
    ('10', 'Level of Care', 1),
    ('13', 'Census Report (All Station)', 1),
    ('14', 'Room Transfer (By Date)', 1),
    ('16', 'Patient List (Group by Doctor)', 1),
    ('11', 'Nursing Care Plan', 0);

-- Catalogue rows (shared rows are added only when missing).
INSERT INTO BUILD_FILE..tbCoStation (StationID, Station)
SELECT 'MIC', 'MEDICAL ICU' WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoStation WHERE StationID = 'MIC');
INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, RoomRate, StationID, AccomodationID, Status)
SELECT 'MICU-01', 'C', 6000, 'MIC', 'P', 'A' WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRoom WHERE RoomID = 'MICU-01');
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, DRCR, LGRP, LocationID, DRActive, RecordStatus, IsPackage)
SELECT 'EQ', 'EQUIPMENT', 'D', NULL, '', 'y', 'A', 0
 WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = 'EQ');
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, DRCR, LGRP, LocationID, DRActive, RecordStatus, IsPackage)
SELECT 'PH', 'PHARMACY', 'D', 'P', '20', 'y', 'A', 0
 WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = 'PH');
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, DRCR, LGRP, LocationID, DRActive, RecordStatus, IsPackage)
SELECT 'CS', 'CENTRAL SUPPLY', 'D', 'S', '21', 'y', 'A', 0
 WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = 'CS');
-- The equipment the stations charge by use (department EQ, priced as a
-- service like the station's own).
INSERT INTO BUILD_FILE..tbCoOtherRevenue
    (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, ORSection, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES
    ('EQ001', 'EQ', 'CARDIOTOCOGRAPHY MACHINE', 'SRV', NULL, 600, 650, 700, 750, 800, 450, 850, 620, 650),
    ('EQ002', 'EQ', 'INFUSION PUMP', 'SRV', NULL, 650, 700, 750, 800, 850, 500, 900, 680, 700),
    ('EQ003', 'EQ', 'PULSE OXIMETER MONITOR', 'SRV', NULL, 450, 500, 550, 600, 650, 350, 700, 480, 500),
    ('EQ004', 'EQ', 'MECHANICAL VENTILATOR', 'SRV', NULL, 3500, 3800, 4100, 4400, 4700, 2800, 5000, 3600, 3800);
INSERT INTO BUILD_FILE..tbCoARCode (RevenueID, DepartmentID, TransType, ARCode) VALUES
    ('EQ', 'DR', '1', '1100-EQ');
INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, Unit, ReorderLevel, Status)
SELECT 'PH8001', 'HYDRALAZINE 20 MG/ML AMPULE', 'AMP', 10, 'A'
 WHERE NOT EXISTS (SELECT 1 FROM INVENTORY..tbInvMaster WHERE ItemID = 'PH8001');
INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, Unit, ReorderLevel, Status)
SELECT 'CS8001', 'FOLEY CATHETER FR 16', 'PC', 10, 'A'
 WHERE NOT EXISTS (SELECT 1 FROM INVENTORY..tbInvMaster WHERE ItemID = 'CS8001');
INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, Unit, ReorderLevel, Status)
SELECT 'PH8002', 'MAGNESIUM SULFATE 4 G/100 ML PREMIX', 'BAG', 10, 'A'
 WHERE NOT EXISTS (SELECT 1 FROM INVENTORY..tbInvMaster WHERE ItemID = 'PH8002');
INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, Unit, ReorderLevel, Status)
SELECT 'PH8003', 'CARBETOCIN 100 MCG/ML AMPULE', 'AMP', 10, 'A'
 WHERE NOT EXISTS (SELECT 1 FROM INVENTORY..tbInvMaster WHERE ItemID = 'PH8003');
INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, Unit, ReorderLevel, Status)
SELECT 'CS8002', 'IV CANNULA G20', 'PC', 20, 'A'
 WHERE NOT EXISTS (SELECT 1 FROM INVENTORY..tbInvMaster WHERE ItemID = 'CS8002');
INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, Unit, ReorderLevel, Status)
SELECT 'CS8003', 'DELIVERY KIT, STERILE', 'SET', 10, 'A'
 WHERE NOT EXISTS (SELECT 1 FROM INVENTORY..tbInvMaster WHERE ItemID = 'CS8003');
-- Their stock at the pharmacy ("20") and the central supply ("21"), where
-- the issues below were made and where returns go back to.
-- The opening stock: the issues below leave 35, 20, 12, 40, 90 and 25.
INSERT INTO INVENTORY..tbInvOnHand (LocationID, ItemID, OnHand, SellingPriceIn, SellingPriceOut) VALUES
    ('20', 'PH8001', 37, 280, 300),
    ('20', 'PH8002', 22, 520, 560),
    ('20', 'PH8003', 13, 850, 900),
    ('21', 'CS8001', 41, 180, 195),
    ('21', 'CS8002', 92, 45, 50),
    ('21', 'CS8003', 26, 450, 480);

-- The mothers.
INSERT INTO PATIENT_DATA..tbMaster
    (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus, BloodType, Address, City, Spouse, Religion, Nationality, AccountNum) VALUES
    ('800001', 'MAGBANUA', 'ROSARIO', 'LLANES', '1994-09-02 00:00:00', 'F', 'M', 'A+', '17 Urgello Street', 'Cebu City', 'DANILO MAGBANUA', 'ROMAN CATHOLIC', 'FILIPINO', 'C4001'),
    ('800002', 'TABANAS', 'EVANGELINE', 'CORTES', '2001-02-11 00:00:00', 'F', 'M', 'O-', '3 Lapu-Lapu Street', 'Mandaue City', 'ROMEO TABANAS', 'ROMAN CATHOLIC', 'FILIPINO', '800002'),
    ('800003', 'QUINTO', 'LEAH', 'AMPER', '1998-05-19 00:00:00', 'F', 'S', 'B+', '8 Mabolo Street', 'Cebu City', NULL, 'BORN AGAIN', 'FILIPINO', '800003'),
    ('800004', 'YBANEZ', 'CONSUELO', 'RIVERA', '1961-12-08 00:00:00', 'F', 'W', 'AB-', '22 Pope John Paul Avenue', 'Cebu City', NULL, 'ROMAN CATHOLIC', 'FILIPINO', '800004');

INSERT INTO PATIENT_DATA..tbPatient
    (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, AccountNum, Age, AttendingDr1, AttendingDr2, AdmittingDr, HowAdmitted, PatientType, Membership, ADMType) VALUES
    ('800101', '800001', DATEADD(minute, 480, DATEADD(day, -2, CONVERT(date, GETDATE()))), DATEADD(second, DATEDIFF(second, CONVERT(date, GETDATE()), GETDATE()) * 1 / 1440, CONVERT(date, GETDATE())), NULL, 'DR-03', 'C4001', '32', 'D002', NULL, 'D002', 'WALK-IN', 'I', 'PHIC-MEMBER', 'HMO'),
    ('800102', '800002', DATEADD(minute, 300, DATEADD(day, -1, CONVERT(date, GETDATE()))), NULL, NULL, 'DR-04', '800002', '25', 'D001', 'D003', 'D001', 'EMERGENCY', 'I', '', 'CASH'),
    ('800103', '800004', DATEADD(minute, 600, DATEADD(day, -3, CONVERT(date, GETDATE()))), NULL, NULL, 'MICU-01', '800004', '65', 'D005', NULL, 'D005', 'EMERGENCY', 'I', 'PHIC-MEMBER', 'NEW ADMISSION');

INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyDR, DietID, CashBasis, CashBasisNote, LevelOfCare) VALUES
    ('800101', 1, 'DT01', 0, NULL, 'LEVEL 1 - MINIMAL'),
    ('800102', 0, 'DT07', 1, 'CASH BASIS: DEPOSIT REQUIRED BEFORE DR CHARGES.;', 'LEVEL 3 - HIGH DEPENDENCY'),
    ('800103', 1, 'DT05', 0, NULL, 'LEVEL 4 - INTENSIVE');
-- The level of care of the station's other mothers.
UPDATE PATIENT_DATA..tbPatient2 SET LevelOfCare = 'LEVEL 2 - MODERATE'
 WHERE LevelOfCare IS NULL AND IDNum IN ('400101', '400102', '400103', '400104', '400106');

INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, ADMDiagnosis, ChiefComplaint, FinalDiagnosis, BriefHistory, PhysicalExamination) VALUES
    ('800101', 'G2P1 (1001) PREGNANCY UTERINE 39 WEEKS AOG, IN ACTIVE LABOR', 'LABOR PAINS SINCE 2 AM',
     'G2P2 (2002) PREGNANCY UTERINE 39 WEEKS AOG DELIVERED NSD, LIVE BABY GIRL', 'Second pregnancy, first delivery 3 years ago by NSD.',
     'BP 110/70, cervix 7 cm, cephalic'),
    ('800102', 'G1P0 PREGNANCY UTERINE 36 WEEKS AOG, SEVERE PREECLAMPSIA', 'HEADACHE AND BLURRING OF VISION', NULL,
     'Primigravida, irregular prenatal check-ups; elevated blood pressure noted a week ago.',
     'BP 160/110, bipedal edema grade 2, cervix closed'),
    ('800103', 'COMMUNITY-ACQUIRED PNEUMONIA, HIGH RISK', 'DIFFICULTY OF BREATHING', NULL, NULL, NULL);

INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum, Age, Doctor1, PatientType, RateType, StationID, Membership, ADMType, HowAdmitted) VALUES
    ('800201B', '800003', DATEADD(minute, 1230, DATEADD(day, -1, CONVERT(date, GETDATE()))), DATEADD(second, DATEDIFF(second, CONVERT(date, GETDATE()), GETDATE()) * 5 / 1440, CONVERT(date, GETDATE())), '800003', '28', 'D007', 'O', 'P', 'DR', '', 'OPD', 'WALK-IN');
INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, Diagnosis, ChiefComplaint, FinalDiagnosis) VALUES
    ('800201B', 'PREGNANCY UTERINE 34 WEEKS AOG', 'IRREGULAR CONTRACTIONS', 'PREGNANCY UTERINE 34 WEEKS AOG, FALSE LABOR');

-- Deliveries and babies.
INSERT INTO STATION..tbDRMasterFile
    (DeliveryNum, IDNum, HospNum, Age, RoomID, DateofDelivery, operationstart, operationend, deliverymode, Anesthesiatype, Fetus, aogbs,
     Remarks, UserID, Surgeon1, Surgeon2, Anesth1, CNurse1, SNurse1, preopdiagnosis, postopdiagnosis, RefNum, ProcedureID, TransDate) VALUES
    (8001, '800101', '800001', '32', 'DR-03', DATEADD(minute, 190, DATEADD(day, -1, CONVERT(date, GETDATE()))),
     DATEADD(minute, 170, DATEADD(day, -1, CONVERT(date, GETDATE()))), DATEADD(minute, 200, DATEADD(day, -1, CONVERT(date, GETDATE()))),
     '2', '1', '1', '1', 'Second degree laceration repaired', 'N002', 'D002', NULL, NULL, 'N601', 'N603',
     'G2P1 PU 39 WEEKS AOG IN ACTIVE LABOR', 'G2P2 PU 39 WEEKS AOG DELIVERED NSD, LIVE BABY GIRL', 'C800001', 'DR001',
     DATEADD(minute, 230, DATEADD(day, -1, CONVERT(date, GETDATE())))),
    (8002, '800102', '800002', '25', 'DR-01', DATEADD(minute, 915, DATEADD(day, -1, CONVERT(date, GETDATE()))),
     DATEADD(minute, 900, DATEADD(day, -1, CONVERT(date, GETDATE()))), DATEADD(minute, 960, DATEADD(day, -1, CONVERT(date, GETDATE()))),
     '1', '2', '1', '2', 'Magnesium sulfate drip continued', 'N001', 'D001', 'D002', 'D003', 'N602', 'N604',
     'G1P0 PU 36 WEEKS AOG, SEVERE PREECLAMPSIA', 'G1P1 PU 36 WEEKS AOG DELIVERED BY LTCS, LIVE BABY BOY', 'C800005', 'DR601',
     DATEADD(minute, 990, DATEADD(day, -1, CONVERT(date, GETDATE()))));
INSERT INTO STATION..TBDELIVERYBABYINFO
    (TRANSNUM, IDNUM, REFNUM, BABYNAME, SEX, BABYOUT, APGAR, PLACENTAOUT, WEIGHT, LENGTH, HEADC, CHESTC, ABDOMINALC,
     TEMPERATURE, MOTHERBP, DELIVERYMODEID, DELIVERYMODE, REMARKS, USERID, TRANSDATE) VALUES
    (8001, '800101', 'C800001', 'Baby Girl MAGBANUA', 'Female', '3:10 AM', '8/9', '3:18 AM', '3.05', '49', '33', '32', '30',
     '36.7', '110/70', 1, 'Spontaneous', 'good cry', 'N002', DATEADD(minute, 230, DATEADD(day, -1, CONVERT(date, GETDATE())))),
    (8002, '800102', 'C800005', 'Baby Boy TABANAS', 'Male', '3:15 PM', '7/9', '3:20 PM', '2.40', '46', '31', '30', '28',
     '36.5', '150/100', 2, 'Low Transverse CS', 'preterm, for observation', 'N001', DATEADD(minute, 990, DATEADD(day, -1, CONVERT(date, GETDATE()))));

-- Labor and vital signs of 800102.
INSERT INTO STATION..TBMOTHERLABOR (IDNUM, STARTEDLABOR, ENDLABOR, TRANSDATE, USERID, HOSTNAME, PREVIOUS) VALUES
    ('800102', DATEADD(minute, 420, DATEADD(day, -1, CONVERT(date, GETDATE()))), DATEADD(minute, 900, DATEADD(day, -1, CONVERT(date, GETDATE()))),
     DATEADD(minute, 425, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'N001', 'DR-WS1', 0);
INSERT INTO STATION..tbNurseVitalSigns
    (IDNum, TransDate, BloodPressure, Temperature, PulseRate, RespiratoryRate, OxygenSaturation, UserID, ItemID, Protocol, ProtocolNum, Remarks, Status) VALUES
    ('800102', DATEADD(minute, 330, DATEADD(day, -1, CONVERT(date, GETDATE()))), '160/110', '36.9', '98', '22', '97', 'N001', 'VS', 'Every hour', 1, 'On magnesium sulfate drip', 'DONE'),
    ('800102', DATEADD(minute, 600, DATEADD(day, -1, CONVERT(date, GETDATE()))), '150/100', '37.0', '94', '20', '98', 'N002', 'VS', 'Every hour', 1, 'Contractions every 4 minutes', 'DONE'),
    ('800102', DATEADD(minute, 1020, DATEADD(day, -1, CONVERT(date, GETDATE()))), '140/90', '37.2', '90', '20', '98', 'N001', 'VS', 'Every 4 hours', 4, 'Post-operative', 'DONE');
INSERT INTO STATION..tbNurseProfile
    (Hospnum, IDNum, BriefHistory, PEskin, PEheadneck, PEthorax, PEabdomen, PEextremeties, PEgenitalia, PEneurological, TransDate, UserID, Others, PEOthers) VALUES
    ('800002', '800102', 'Primigravida, irregular prenatal check-ups; elevated blood pressure noted a week ago.',
     'Warm, flushed', 'Pink conjunctivae', 'Clear breath sounds', 'Gravid, fundic height 30 cm, FHT 150 bpm', 'Bipedal edema grade 2',
     'Cervix closed, intact membranes', 'Hyperreflexia +3', DATEADD(minute, 320, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'N001',
     'Mother with hypertension', 'Proteinuria +3');

-- Charges posted by the stations (bill lines).
INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID) VALUES
    ('800101', '800001', 'LB', 'CBC', 'COMPLETE BLOOD COUNT', 'L800001', DATEADD(minute, 600, DATEADD(day, -2, CONVERT(date, GETDATE()))), 1, 350, 'N001', 'DR'),
    ('800101', '800001', 'DR', 'DR001', 'NORMAL SPONTANEOUS DELIVERY', 'C800001', DATEADD(minute, 230, DATEADD(day, -1, CONVERT(date, GETDATE()))), 1, 8000, 'N002', 'DR'),
    ('800101', '800001', 'DR', 'DR002', 'DELIVERY ROOM FEE', 'C800001', DATEADD(minute, 230, DATEADD(day, -1, CONVERT(date, GETDATE()))), 1, 2500, 'N002', 'DR'),
    ('800101', '800001', 'EQ', 'EQ001', 'CARDIOTOCOGRAPHY MACHINE', 'C800002', DATEADD(minute, 240, DATEADD(day, -1, CONVERT(date, GETDATE()))), 2, 1200, 'N001', 'DR'),
    ('800101', '800001', 'EQ', 'EQ002', 'INFUSION PUMP', 'C800002', DATEADD(minute, 240, DATEADD(day, -1, CONVERT(date, GETDATE()))), 1, 650, 'N001', 'DR'),
    ('800102', '800002', 'DR', 'DR004', 'FETAL MONITORING (CTG)', 'C800004', DATEADD(minute, 400, DATEADD(day, -1, CONVERT(date, GETDATE()))), 1, 900, 'N002', 'DR'),
    ('800102', '800002', 'DR', 'DR601', 'LOW TRANSVERSE CESAREAN SECTION', 'C800005', DATEADD(minute, 990, DATEADD(day, -1, CONVERT(date, GETDATE()))), 1, 28000, 'N001', 'DR'),
    ('800102', '800002', 'EQ', 'EQ003', 'PULSE OXIMETER MONITOR', 'C800006', DATEADD(minute, 1000, DATEADD(day, -1, CONVERT(date, GETDATE()))), 1, 450, 'N003', 'DR'),
    ('800103', '800004', 'EQ', 'EQ004', 'MECHANICAL VENTILATOR', 'C800010', DATEADD(minute, 700, DATEADD(day, -1, CONVERT(date, GETDATE()))), 1, 3500, 'N010', 'MIC');
INSERT INTO BILLING..tbBillOPDailyOut (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID) VALUES
    ('800201B', '800003', 'DR', 'DR004', 'FETAL MONITORING (CTG)', 'C800007', DATEADD(minute, 1260, DATEADD(day, -1, CONVERT(date, GETDATE()))), 1, 900, 'N001', 'DR'),
    ('800201B', '800003', 'EQ', 'EQ001', 'CARDIOTOCOGRAPHY MACHINE', 'C800007', DATEADD(minute, 1260, DATEADD(day, -1, CONVERT(date, GETDATE()))), 1, 600, 'N001', 'DR');

-- Medicines and supplies issued to the mothers (stock cards).
INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum, Quantity, Amount, UserID, LocationID, RoomID, RevenueID, PatientType) VALUES
    ('800001', '800101', 'PH8003', DATEADD(minute, 200, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'C800003', 1, 850, 'N002', '20', 'DR-03', 'PH', 'I'),
    ('800001', '800101', 'CS8003', DATEADD(minute, 200, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'C800003', 1, 450, 'N002', '21', 'DR-03', 'CS', 'I'),
    ('800002', '800102', 'PH8002', DATEADD(minute, 340, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'C800008', 2, 1040, 'N001', '20', 'DR-01', 'PH', 'I'),
    ('800002', '800102', 'PH8001', DATEADD(minute, 360, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'C800009', 2, 560, 'N001', '20', 'DR-01', 'PH', 'I'),
    ('800002', '800102', 'CS8002', DATEADD(minute, 340, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'C800008', 2, 90, 'N001', '21', 'DR-01', 'CS', 'I'),
    ('800002', '800102', 'CS8001', DATEADD(minute, 880, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'C800011', 1, 180, 'N002', '21', 'DR-01', 'CS', 'I');

-- Requests of the stations and what became of them.
INSERT INTO STATION..tbNurseCommunicationFile
    (RequestNum, HospNum, IDNum, PatientType, RevenueID, ItemID, Description, Quantity, Amount, SectionID, RequestDate, RequestDoctorCode, RequestDoctorName,
     UserID, StationID, Stat, Remarks, RecordStatus, RevokeBy, RevokeDate, ProcessBy, ProcessDate, ResultBy, ResultDate, ReferenceNum) VALUES
    ('80000001', '800002', '800102', 'I', 'LB', 'CBC', 'COMPLETE BLOOD COUNT', 1, 350, 'HEMA', DATEADD(minute, 340, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'D001', 'ABELLA, RAMON',
     'N001', 'DR', 'Y', 'STAT', 'X', NULL, NULL, 'L001', DATEADD(minute, 380, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'L001', DATEADD(minute, 480, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'L80000001'),
    ('80000002', '800002', '800102', 'I', 'LB', 'CREA', 'CREATININE', 1, 250, 'CHEM', DATEADD(minute, 345, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'D001', 'ABELLA, RAMON',
     'N001', 'DR', 'N', '', 'X', NULL, NULL, 'L001', DATEADD(minute, 400, DATEADD(day, -1, CONVERT(date, GETDATE()))), NULL, NULL, 'L80000002'),
    ('80000003', '800002', '800102', 'I', 'US', 'OBUS', 'OBSTETRIC ULTRASOUND', 1, 1200, 'US', DATEADD(minute, 350, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'D001', 'ABELLA, RAMON',
     'N002', 'DR', 'N', '', 'R', 'N002', DATEADD(minute, 500, DATEADD(day, -1, CONVERT(date, GETDATE()))), NULL, NULL, NULL, NULL, NULL),
    ('80000004', '800002', '800102', 'I', 'LB', 'UA', 'URINALYSIS', 1, 120, 'CM', DATEADD(minute, 1100, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'D001', 'ABELLA, RAMON',
     'N001', 'DR', 'N', 'AFTER CATHETERIZATION', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'L80000004'),
    ('80000009', '800004', '800103', 'I', 'XR', 'CXR', 'CHEST PA', 1, 450, 'XR', DATEADD(minute, 620, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'D005', 'ESPINOSA, MIGUEL',
     'N010', 'MIC', 'Y', 'PORTABLE', 'X', NULL, NULL, 'X001', DATEADD(minute, 700, DATEADD(day, -1, CONVERT(date, GETDATE()))), NULL, NULL, '80000009');
-- The laboratory and X-ray requests were billed as they were sent (direct
-- charging): their billing rows and bill lines.
INSERT INTO STATION..tbNurse_DepartmentCharging (UserID, IDNum, RevenueID, RequestNum, ReferenceNum, Amount, TransDate) VALUES
    ('N001', '800102', 'LB', '80000001', 'L80000001', 350, DATEADD(minute, 340, DATEADD(day, -1, CONVERT(date, GETDATE())))),
    ('N001', '800102', 'LB', '80000002', 'L80000002', 250, DATEADD(minute, 345, DATEADD(day, -1, CONVERT(date, GETDATE())))),
    ('N001', '800102', 'LB', '80000004', 'L80000004', 120, DATEADD(minute, 1100, DATEADD(day, -1, CONVERT(date, GETDATE())))),
    ('N010', '800103', 'XR', '80000009', '80000009', 450, DATEADD(minute, 620, DATEADD(day, -1, CONVERT(date, GETDATE()))));
INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID) VALUES
    ('800102', '800002', 'LB', 'CBC', 'COMPLETE BLOOD COUNT', 'L80000001', DATEADD(minute, 340, DATEADD(day, -1, CONVERT(date, GETDATE()))), 1, 350, 'N001', 'DR'),
    ('800102', '800002', 'LB', 'CREA', 'CREATININE', 'L80000002', DATEADD(minute, 345, DATEADD(day, -1, CONVERT(date, GETDATE()))), 1, 250, 'N001', 'DR'),
    ('800102', '800002', 'LB', 'UA', 'URINALYSIS', 'L80000004', DATEADD(minute, 1100, DATEADD(day, -1, CONVERT(date, GETDATE()))), 1, 120, 'N001', 'DR'),
    ('800103', '800004', 'XR', 'CXR', 'CHEST PA', '80000009', DATEADD(minute, 620, DATEADD(day, -1, CONVERT(date, GETDATE()))), 1, 450, 'N010', 'MIC');

-- Laboratory results of 800102.
INSERT INTO LABORATORY..tbLabResult
    (IDNum, HospNum, RequestNum, Section, LabExamID, Exam, LineNum, Parameter, Result, Unit, NormalValue, Flag, Specimen, ResultDate, MedTech, Pathologist, Remarks) VALUES
    ('800102', '800002', '80000001', 'HEMATOLOGY', 'CBC', 'COMPLETE BLOOD COUNT', 1, 'Hemoglobin', '105', 'g/L', '120 - 160', 'L', 'WHOLE BLOOD', DATEADD(minute, 480, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'GARCIA, PEDRO S., RMT', 'DR. ANTONIO SY', NULL),
    ('800102', '800002', '80000001', 'HEMATOLOGY', 'CBC', 'COMPLETE BLOOD COUNT', 2, 'Hematocrit', '0.32', 'L/L', '0.37 - 0.47', 'L', 'WHOLE BLOOD', DATEADD(minute, 480, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'GARCIA, PEDRO S., RMT', 'DR. ANTONIO SY', NULL),
    ('800102', '800002', '80000001', 'HEMATOLOGY', 'CBC', 'COMPLETE BLOOD COUNT', 3, 'White blood cells', '11.2', 'x10^9/L', '5.0 - 10.0', 'H', 'WHOLE BLOOD', DATEADD(minute, 480, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'GARCIA, PEDRO S., RMT', 'DR. ANTONIO SY', NULL),
    ('800102', '800002', '80000001', 'HEMATOLOGY', 'CBC', 'COMPLETE BLOOD COUNT', 4, 'Platelet count', '98', 'x10^9/L', '150 - 400', 'L', 'WHOLE BLOOD', DATEADD(minute, 480, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'GARCIA, PEDRO S., RMT', 'DR. ANTONIO SY', 'Verified by smear'),
    ('800102', '800002', '80000002', 'CHEMISTRY', 'CREA', 'CREATININE', 1, 'Creatinine', '98', 'umol/L', '53 - 97', 'H', 'SERUM', DATEADD(minute, 520, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'GARCIA, PEDRO S., RMT', 'DR. ANTONIO SY', NULL),
    ('800102', '800002', '80000002', 'CHEMISTRY', 'BUA', 'URIC ACID', 1, 'Uric acid', '420', 'umol/L', '150 - 360', 'H', 'SERUM', DATEADD(minute, 520, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'GARCIA, PEDRO S., RMT', 'DR. ANTONIO SY', NULL),
    ('800102', '800002', '80000002', 'CHEMISTRY', 'SGOT', 'SGOT (AST)', 1, 'SGOT (AST)', '65', 'U/L', '0 - 40', 'H', 'SERUM', DATEADD(minute, 520, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'GARCIA, PEDRO S., RMT', 'DR. ANTONIO SY', NULL),
    ('800102', '800002', '80000001', 'IMMUNOSEROLOGY', 'HBSAG', 'HEPATITIS B SURFACE ANTIGEN', 1, 'HBsAg', 'NONREACTIVE', NULL, 'NONREACTIVE', NULL, 'SERUM', DATEADD(minute, 540, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'GARCIA, PEDRO S., RMT', 'DR. ANTONIO SY', NULL),
    ('800102', '800002', '80000001', 'IMMUNOSEROLOGY', 'RPR', 'RAPID PLASMA REAGIN', 1, 'RPR', 'NONREACTIVE', NULL, 'NONREACTIVE', NULL, 'SERUM', DATEADD(minute, 540, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'GARCIA, PEDRO S., RMT', 'DR. ANTONIO SY', NULL),
    ('800102', '800002', '80000004', 'MICROBIOLOGY', 'UCS', 'URINE CULTURE AND SENSITIVITY', 1, 'Culture', 'NO GROWTH AFTER 48 HOURS', NULL, 'NO GROWTH', NULL, 'URINE', DATEADD(second, DATEDIFF(second, CONVERT(date, GETDATE()), GETDATE()) * 600 / 1440, CONVERT(date, GETDATE())), 'GARCIA, PEDRO S., RMT', 'DR. ANTONIO SY', 'Preliminary report'),
    ('800102', '800002', '80000004', 'MICROSCOPIC', 'UA', 'URINALYSIS', 1, 'Color', 'YELLOW', NULL, 'YELLOW', NULL, 'URINE', DATEADD(minute, 1150, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'GARCIA, PEDRO S., RMT', 'DR. ANTONIO SY', NULL),
    ('800102', '800002', '80000004', 'MICROSCOPIC', 'UA', 'URINALYSIS', 2, 'Protein', '+3', NULL, 'NEGATIVE', 'H', 'URINE', DATEADD(minute, 1150, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'GARCIA, PEDRO S., RMT', 'DR. ANTONIO SY', NULL),
    ('800102', '800002', '80000004', 'MICROSCOPIC', 'UA', 'URINALYSIS', 3, 'Pus cells', '2 - 4', '/hpf', '0 - 5', NULL, 'URINE', DATEADD(minute, 1150, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'GARCIA, PEDRO S., RMT', 'DR. ANTONIO SY', NULL),
    ('800102', '800002', '80000004', 'MICROSCOPIC', 'UA', 'URINALYSIS', 4, 'Red blood cells', '0 - 2', '/hpf', '0 - 2', NULL, 'URINE', DATEADD(minute, 1150, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'GARCIA, PEDRO S., RMT', 'DR. ANTONIO SY', NULL);

-- Room transfers.
INSERT INTO PATIENT_DATA..tbPatientRoomTransfer (IDNum, HospNum, FromRoomID, ToRoomID, TransferDate, RoomRate, UserID, StationID, Remarks) VALUES
    ('800102', '800002', 'DR-01', 'DR-04', DATEADD(minute, 1080, DATEADD(day, -1, CONVERT(date, GETDATE()))), 2500, 'N001', 'DR', 'PRIVATE ROOM REQUESTED AFTER OPERATION'),
    ('400104', '400004', 'DR-02', 'DR-04', DATEADD(second, DATEDIFF(second, CONVERT(date, GETDATE()), GETDATE()) * 420 / 1440, CONVERT(date, GETDATE())), 2500, 'N002', 'DR', NULL);

-- Discharge notices.
INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, HospNum, PatientName, PatientType, RecordStatus, OrderedDate, BillUpTo, FinalDiagnosis, Noticedate, DischargeNurse, UserID, StationID) VALUES
    ('800101', '800001', 'MAGBANUA, ROSARIO LLANES', 'I', 'P', DATEADD(minute, 1300, DATEADD(day, -1, CONVERT(date, GETDATE()))), CONVERT(date, GETDATE()),
     'G2P2 (2002) DELIVERED NSD, LIVE BABY GIRL', DATEADD(minute, 1310, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'REYES, ANA', 'N002', 'DR'),
    ('800103', '800004', 'YBANEZ, CONSUELO RIVERA', 'I', 'S', DATEADD(minute, -30, GETDATE()), CONVERT(date, GETDATE()),
     NULL, NULL, 'VILLANUEVA, CARMEN', 'N010', 'MIC');
