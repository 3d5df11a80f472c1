-- The catalogues the station prices from, and patients on whom every shared
-- check answers both ways. Hospital numbers 3000xx, admissions 3001xx,
-- out-patient visits 3002xxB, doctors D30xx, companies C30xx. Dates are
-- relative to the day the demo is created.

-- Rooms of the station (shared rows are added only when missing).
INSERT INTO BUILD_FILE..tbCoStation (StationID, Station)
SELECT 'DR', 'DELIVERY ROOM' WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoStation WHERE StationID = 'DR');
INSERT INTO BUILD_FILE..tbCoAccomodation (AccomodationID, Description)
SELECT 'W', 'WARD' WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoAccomodation WHERE AccomodationID = 'W');
INSERT INTO BUILD_FILE..tbCoAccomodation (AccomodationID, Description)
SELECT 'P', 'PRIVATE' WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoAccomodation WHERE AccomodationID = 'P');
INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, RoomRate, StationID, AccomodationID, Status)
SELECT 'DR-01', 'A', 1500, 'DR', 'W', 'A' WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRoom WHERE RoomID = 'DR-01');
INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, RoomRate, StationID, AccomodationID, Status)
SELECT 'DR-02', 'A', 1500, 'DR', 'W', 'A' WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRoom WHERE RoomID = 'DR-02');
INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, RoomRate, StationID, AccomodationID, Status)
SELECT 'DR-03', 'B', 2500, 'DR', 'P', 'A' WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRoom WHERE RoomID = 'DR-03');
INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, RoomRate, StationID, AccomodationID, Status)
SELECT 'DR-04', 'B', 2500, 'DR', 'P', 'A' WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRoom WHERE RoomID = 'DR-04');
INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, RoomRate, StationID, AccomodationID, Status)
SELECT 'DR-05', 'C', 3500, 'DR', 'P', 'A' WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRoom WHERE RoomID = 'DR-05');

-- Revenues (departments), their stock locations and AR codes. The pharmacy
-- and the central supply keep their stock at the locations the ward requests
-- and the returns use, "20" and "21" (their rows: 48-ward-requests.sql), so a
-- medicine charged from the station is issued from where it is returned to.
-- The Delivery Room's own services are priced from the catalogue; only the
-- doctors' fees (MD) take a typed price.
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, DRCR, LGRP, LocationID, DRActive, RecordStatus, IsPackage) VALUES
    ('DR', 'DELIVERY ROOM', 'D', NULL, '', 'y', 'A', 0),
    ('LB', 'LABORATORY', 'D', NULL, '', 'y', 'A', 0),
    ('XR', 'XRAY', 'D', NULL, '', 'y', 'A', 0),
    ('US', 'ULTRASOUND', 'D', NULL, '', 'y', 'A', 0),
    ('PH', 'PHARMACY', 'D', 'P', '20', 'y', 'A', 0),
    ('CS', 'CENTRAL SUPPLY', 'D', 'S', '21', 'y', 'A', 0),
    ('MD', 'DOCTORS FEES', 'P', NULL, '', 'y', 'A', 0),
    ('PK', 'DR PACKAGES', 'D', NULL, '', 'y', 'A', 1);
INSERT INTO BUILD_FILE..tbCoARCode (RevenueID, DepartmentID, TransType, ARCode) VALUES
    ('DR', 'DR', '1', '1100-DR'), ('DR', 'DR', '2', '1190-DR'),
    ('LB', 'DR', '1', '1100-LB'), ('LB', 'DR', '2', '1190-LB'),
    ('PH', 'OR', '3', '1130-PH'), ('CS', 'OR', '3', '1130-CS'), ('PH', 'ERM', '1', '1150-PH');

-- The station's services and procedures.
INSERT INTO BUILD_FILE..tbCoOtherRevenue
    (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, ORSection, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES
    ('DR001', 'DR', 'NORMAL SPONTANEOUS DELIVERY', 'PRC', 'OB', 8000, 9500, 11000, 12500, 14000, 6000, 15000, 8800, 9000),
    ('DR002', 'DR', 'DELIVERY ROOM FEE', 'SRV', NULL, 2500, 3000, 3500, 4000, 4500, 2000, 5000, 2750, 2800),
    ('DR003', 'DR', 'EPISIORRHAPHY', 'PRC', 'OB', 3000, 3500, 4000, 4500, 5000, 2500, 5500, 3300, 3400),
    ('DR004', 'DR', 'FETAL MONITORING (CTG)', 'SRV', NULL, 900, 1000, 1100, 1200, 1300, 700, 1400, 950, 1000),
    ('OR001', 'OR', 'LOW TRANSVERSE CAESAREAN SECTION', 'PRC', 'OB', 30000, 35000, 40000, 45000, 50000, 25000, 55000, 33000, 34000);
INSERT INTO BUILD_FILE..tbCoProcedureRUV (ProcedureID, RoomClassID, Rate) VALUES
    ('DR001', 'A', 8400), ('DR001', 'B', 9900), ('DR001', 'C', 11600),
    ('DR003', 'A', 3150), ('DR003', 'B', 3700);

-- Laboratory, X-ray and ultrasound examinations.
INSERT INTO BUILD_FILE..tbCoLabExam
    (LabExamID, Description, LabSectionID, Stat, IsProcedure, OpenQuantity, MaxQty, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES
    ('CBC', 'COMPLETE BLOOD COUNT', 'HEMA', NULL, 0, 0, NULL, 350, 400, 450, 500, 550, 250, 600, 380, 400),
    ('BT', 'BLOOD TYPING', 'BB', 'N', 0, 0, NULL, 200, 220, 240, 260, 280, 150, 300, 210, 220),
    ('FBS', 'FASTING BLOOD SUGAR', 'CHEM', NULL, 0, 0, NULL, 180, 200, 220, 240, 260, 120, 280, 190, 200),
    ('UA', 'URINALYSIS', 'CM', NULL, 0, 0, NULL, 120, 140, 160, 180, 200, 90, 220, 130, 140),
    ('CTT', 'CLOTTING TIME', 'HEMA', 'Y', 0, 0, NULL, 150, 170, 190, 210, 230, 100, 250, 160, 170),
    ('OGTT', 'ORAL GLUCOSE TOLERANCE TEST', 'CHEM', NULL, 1, 1, 3, 900, 1000, 1100, 1200, 1300, 700, 1400, 950, 1000),
    ('HBSAG', 'HEPATITIS B SURFACE ANTIGEN', 'SERO', NULL, 1, 0, 4, 450, 500, 550, 600, 650, 350, 700, 480, 500),
    ('PRE', 'PRENATAL PANEL', 'HEMA', NULL, 0, 0, NULL, 1200, 1350, 1500, 1650, 1800, 900, 1950, 1280, 1300);
INSERT INTO BUILD_FILE..tbCoLabSpecimen (SpecimenID, Description) VALUES
    ('WB', 'WHOLE BLOOD'), ('SER', 'SERUM'), ('PLA', 'PLASMA'), ('UR', 'URINE');
INSERT INTO BUILD_FILE..tbCoLabSpecimenExam (LabExamID, SpecimenID) VALUES
    ('CBC', 'WB'), ('BT', 'WB'), ('FBS', 'SER'), ('FBS', 'PLA'), ('UA', 'UR'), ('OGTT', 'PLA'), ('HBSAG', 'SER');
INSERT INTO BUILD_FILE..tbCoLabProfile (ProfileID, LabExamID, SortOrder) VALUES
    ('PRE', 'CBC', 1), ('PRE', 'BT', 2), ('PRE', 'UA', 3), ('PRE', 'HBSAG', 4);
INSERT INTO BUILD_FILE..tbCoXrayExam
    (XrayExamID, Description, SectionID, IsProcedure, OpenQuantity, MaxQty, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES
    ('CXR', 'CHEST PA', 'XR', 0, 0, NULL, 450, 500, 550, 600, 650, 350, 700, 480, 500),
    ('PELV', 'PELVIMETRY', 'XR', 1, 1, 2, 900, 1000, 1100, 1200, 1300, 700, 1400, 950, 1000);
INSERT INTO BUILD_FILE..tbCoUltraExam
    (UltraExamID, Description, SectionID, IsProcedure, OpenQuantity, MaxQty, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES
    ('OBUS', 'OBSTETRIC ULTRASOUND', 'US', 0, 0, NULL, 1200, 1350, 1500, 1650, 1800, 900, 1950, 1280, 1300),
    ('BPS', 'BIOPHYSICAL PROFILE', 'US', 1, 1, 2, 1800, 2000, 2200, 2400, 2600, 1400, 2800, 1900, 2000);

-- Packages.
INSERT INTO BUILD_FILE..tbCoADmPackage (PackageID, Package, Status) VALUES
    ('NSD1', 'NORMAL DELIVERY PACKAGE', 'A'),
    ('CS1', 'CAESAREAN DELIVERY PACKAGE', 'A');
INSERT INTO BUILD_FILE..tbExecPackageCode (PackageID, Description) VALUES
    ('EXG', 'GOLD EXECUTIVE CHECK-UP');
INSERT INTO INVENTORY..tbInvPackage (PackageID, Description, RateA, RateB, RateC, RateD, RateE, Status) VALUES
    ('NSD1', 'NORMAL DELIVERY PACKAGE', 18000, 21000, 24000, 27000, 30000, 'A'),
    ('CS1', 'CAESAREAN DELIVERY PACKAGE', 55000, 62000, 69000, 76000, 83000, 'A');

-- Doctors with their fees and rates.
INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialty, Status) VALUES
    ('D3001', 'SALVADOR', 'TERESITA', 'NAVARRO', 'OBSTETRICS AND GYNECOLOGY', 'A'),
    ('D3002', 'LIM', 'BENJAMIN', 'CO', 'ANESTHESIOLOGY', 'A'),
    ('D3003', 'ABELLANA', 'RUTH', 'GO', 'PEDIATRICS', 'A');
INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Description, Amount, Status) VALUES
    ('D3001', 'NORMAL DELIVERY', 15000, 1),
    ('D3001', 'CAESAREAN SECTION', 35000, 1),
    ('D3002', 'SPINAL ANESTHESIA', 12000, 1),
    ('D3003', 'NEWBORN CARE (OLD RATE)', 2500, 0);
INSERT INTO BUILD_FILE..tbCoDoctorRate (DoctorID, RoomClassID, Amount) VALUES
    ('D3001', 'A', 1500), ('D3001', 'B', 2000), ('D3001', 'C', 2500), ('D3002', 'A', 1200), ('D3002', 'B', 1600);

-- Guarantors, patient classes and HMO rates.
INSERT INTO BUILD_FILE..tbCoCompany (CompanyID, Company, IsHMO, AccountNum) VALUES
    ('C3001', 'PACIFIC CROSS HEALTH CARE', 1, 'C3001'),
    ('C3002', 'CEBU PORTS AUTHORITY', 0, 'C3002');
INSERT INTO BUILD_FILE..tbCoPatientClass (PatientClassID, Description, isSpecial) VALUES
    ('REG', 'REGULAR', 0),
    ('EMP', 'HOSPITAL EMPLOYEE', 1),
    ('DEP', 'EMPLOYEE DEPENDENT', 9);
INSERT INTO BUILD_FILE..tbCoHMORate (RevenueID, ItemID, RoomClassID, HMORate) VALUES
    ('DR', 'DR001', 'A', 7200), ('DR', 'DR001', 'B', 8500), ('DR', 'DR001', 'I', 8100),
    ('DR', 'DR002', 'A', 2200), ('DR', 'DR002', 'B', 2700), ('DR', 'DR002', 'I', 2500),
    ('LB', 'CBC', 'A', 300), ('LB', 'CBC', 'B', 340), ('LB', 'CBC', 'I', 320);

-- Relative-value-scale codes: one described by its linked procedure, one by
-- the scale itself (shared rows are added only when missing).
INSERT INTO MEDICARE..tbMedRVS (node_key, description, Unit, parent_key)
SELECT '59160', 'Curettage, postpartum', 8, NULL
 WHERE NOT EXISTS (SELECT 1 FROM MEDICARE..tbMedRVS WHERE node_key = '59160');
INSERT INTO MEDICARE..tbMedRVS (node_key, description, Unit, parent_key)
SELECT '59300', 'Episiotomy or vaginal repair, by other than attending physician', 4.5, NULL
 WHERE NOT EXISTS (SELECT 1 FROM MEDICARE..tbMedRVS WHERE node_key = '59300');
INSERT INTO MEDICARE..tbMed_Procedures (RVSCode, Description, PackageID)
SELECT '59160', 'Postpartum dilatation and curettage', NULL
 WHERE NOT EXISTS (SELECT 1 FROM MEDICARE..tbMed_Procedures WHERE RVSCode = '59160');

-- Stock on hand (the opening stock: the oxytocin issued and returned below
-- leaves 250) and the PNF list.
INSERT INTO INVENTORY..tbInvOnHand (LocationID, ItemID, OnHand) VALUES
    ('20', 'PH0001', 253), ('20', 'PH0002', 40), ('20', 'PH0003', 0), ('21', 'CS0001', 500), ('21', 'CS0002', 12.5);
INSERT INTO INVENTORY..tbInvPNFList (ItemID, GenericName) VALUES
    ('PH0001', 'OXYTOCIN'), ('PH0002', 'METHYLERGOMETRINE');

-- The patients.
-- 300101 cleared by the laboratory, PhilHealth member, precautions.
-- 300102 account closed (billed), late charges still possible.
-- 300103 under cash basis for DR charges (OkeyDR 0), patient's own medicines.
-- 300104 HMO guarantor with a personal second account.
-- 300105 senior citizen and VIP.
-- 300106 international patient, company account.
-- 300107 normal-delivery package, transplant and pre-dialysis tags.
-- 300108 hospital employee (rate F), executive package.
-- 300109 final discharge order sent to Billing, medicines not yet administered.
-- 300201B OPD cash registration; 300202B HMO rate, emergency room;
-- 300203B PhilHealth visit, invoiced after billing.
INSERT INTO PATIENT_DATA..tbMaster
    (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus, BloodType, Address, City, Nationality, AccountNum, SeniorCitizenID, IsInternational) VALUES
    ('300001', 'ARANETA', 'CLARISSA', 'YAP', '1994-02-14 00:00:00', 'F', 'M', 'O+', '18 Juana Osmena Street', 'Cebu City', 'FILIPINO', '300001', NULL, NULL),
    ('300002', 'BACALSO', 'DIANA', 'ROSALES', '1991-07-22 00:00:00', 'F', 'M', 'A+', '4 Pelaez Street', 'Cebu City', 'FILIPINO', '300002', NULL, NULL),
    ('300003', 'CANDIDO', 'ELAINE', 'MORALES', '1998-10-01 00:00:00', 'F', 'S', 'B+', '77 Katipunan Street', 'Cebu City', 'FILIPINO', '300003', NULL, NULL),
    ('300004', 'DUMDUM', 'FLORDELIZA', 'ONG', '1989-03-30 00:00:00', 'F', 'M', 'AB+', '2 Archbishop Reyes Avenue', 'Cebu City', 'FILIPINO', 'C3001', NULL, NULL),
    ('300005', 'ESCANO', 'GLORIA', 'VELEZ', '1958-11-11 00:00:00', 'F', 'W', 'O+', '9 Don Mariano Cui Street', 'Cebu City', 'FILIPINO', '300005', 'OSCA-2231', NULL),
    ('300006', 'FISCHER', 'HANNA', NULL, '1992-05-05 00:00:00', 'F', 'M', 'A-', 'Mactan Newtown', 'Lapu-Lapu City', 'GERMAN', 'C3002', NULL, 'Y'),
    ('300007', 'GARCES', 'IRENE', 'PACANA', '1996-12-03 00:00:00', 'F', 'M', 'B-', '31 Sanciangko Street', 'Cebu City', 'FILIPINO', '300007', NULL, 'N'),
    ('300008', 'HERNANDO', 'JOANNA', 'LOPEZ', '1993-08-08 00:00:00', 'F', 'M', 'O+', '5 F. Ramos Street', 'Cebu City', 'FILIPINO', '300008', NULL, NULL),
    ('300009', 'IBANEZ', 'KAREN', 'SOLIS', '1997-01-17 00:00:00', 'F', 'M', 'A+', '40 P. del Rosario Street', 'Cebu City', 'FILIPINO', '300009', NULL, NULL),
    ('300011', 'JAVIER', 'LORNA', 'TAN', '2000-04-09 00:00:00', 'F', 'S', 'O+', '11 Imus Road', 'Cebu City', 'FILIPINO', '300011', NULL, NULL),
    ('300012', 'KHO', 'MARILOU', 'SIA', '1990-09-19 00:00:00', 'F', 'M', 'B+', '6 Gen. Maxilom Avenue', 'Cebu City', 'FILIPINO', 'C3001', NULL, NULL),
    ('300013', 'LUMAYAG', 'NORMA', 'BAGO', '1995-06-25 00:00:00', 'F', 'M', 'A+', '23 Tisa Road', 'Cebu City', 'FILIPINO', '300013', NULL, NULL);

INSERT INTO PATIENT_DATA..tbPatient
    (IDNum, HospNum, AdmDate, DcrDate, BillingDate, InvoiceDate, RoomID, AccountNum, AccountNumII, Age, AttendingDr1, AdmittingDr, HowAdmitted, PatientType, PatientClassID, Membership) VALUES
    ('300101', '300001', DATEADD(minute, 420, DATEADD(day, -1, CONVERT(date, GETDATE()))), NULL, NULL, NULL, 'DR-01', '300001', NULL, '32', 'D3001', 'D3001', 'WALK-IN', 'I', 'REG', 'PHIC-MEMBER'),
    ('300102', '300002', DATEADD(minute, 600, DATEADD(day, -2, CONVERT(date, GETDATE()))), NULL, DATEADD(second, DATEDIFF(second, CONVERT(date, GETDATE()), GETDATE()) * 480 / 1440, CONVERT(date, GETDATE())), NULL, 'DR-02', '300002', NULL, '35', 'D3001', 'D3001', 'WALK-IN', 'I', 'REG', 'PHIC-DEPENDENT'),
    ('300103', '300003', DATEADD(minute, 200, DATEADD(day, -1, CONVERT(date, GETDATE()))), NULL, NULL, NULL, 'DR-01', '300003', NULL, '28', 'D3001', 'D3001', 'EMERGENCY', 'I', 'REG', NULL),
    ('300104', '300004', DATEADD(minute, 900, DATEADD(day, -1, CONVERT(date, GETDATE()))), NULL, NULL, NULL, 'DR-03', 'C3001', '300004', '37', 'D3001', 'D3001', 'REFERRED', 'I', 'REG', 'PHIC-MEMBER'),
    ('300105', '300005', DATEADD(minute, 300, DATEADD(day, -2, CONVERT(date, GETDATE()))), NULL, NULL, NULL, 'DR-05', '300005', NULL, '68', 'D3001', 'D3001', 'WALK-IN', 'I', 'REG', 'PHIC-MEMBER'),
    ('300106', '300006', DATEADD(minute, 700, DATEADD(day, -1, CONVERT(date, GETDATE()))), NULL, NULL, NULL, 'DR-04', 'C3002', NULL, '34', 'D3001', 'D3001', 'REFERRED', 'I', 'REG', NULL),
    ('300107', '300007', DATEADD(second, DATEDIFF(second, CONVERT(date, GETDATE()), GETDATE()) * 120 / 1440, CONVERT(date, GETDATE())), NULL, NULL, NULL, 'DR-02', '300007', NULL, '30', 'D3001', 'D3001', 'WALK-IN', 'I', 'REG', 'PHIC-MEMBER'),
    ('300108', '300008', DATEADD(minute, 800, DATEADD(day, -3, CONVERT(date, GETDATE()))), NULL, NULL, NULL, 'DR-03', '300008', NULL, '33', 'D3001', 'D3001', 'WALK-IN', 'I', 'EMP', 'PHIC-MEMBER'),
    ('300109', '300009', DATEADD(minute, 500, DATEADD(day, -2, CONVERT(date, GETDATE()))), NULL, NULL, NULL, 'DR-04', '300009', NULL, '29', 'D3001', 'D3001', 'WALK-IN', 'I', 'REG', 'PHIC-MEMBER');

INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyDR, PatientsMed, PackageID, TransplantID, DialysisID, VIP) VALUES
    ('300101', 1, 0, NULL, '0', '0', 0),
    ('300102', 1, 0, NULL, '0', '0', 0),
    ('300103', 0, 1, NULL, NULL, NULL, NULL),
    ('300104', 1, 0, NULL, '0', '0', 0),
    ('300105', 1, 0, NULL, '0', '0', 1),
    ('300106', 1, 0, NULL, '0', '0', 0),
    ('300107', 1, 0, 'NSD1', '1', '1', 0),
    ('300108', 1, 0, 'EXG', '0', '0', 0),
    ('300109', 1, 0, NULL, '0', '0', 0);

INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, ADMDiagnosis, ChiefComplaint, Precautions) VALUES
    ('300101', 'G2P1 PREGNANCY UTERINE 39 WEEKS AOG, IN LABOR', 'LABOR PAINS', 'LATEX ALLERGY'),
    ('300102', 'G1P0 PREGNANCY UTERINE 40 WEEKS AOG, DELIVERED', 'LABOR PAINS', NULL),
    ('300105', 'G5P4 PREGNANCY UTERINE 38 WEEKS AOG, HIGH RISK', 'BLEEDING', 'FALL PRECAUTION');

INSERT INTO PATIENT_DATA..tbOutPatient
    (IDNum, HospNum, AdmDate, DcrDate, BillingDate, InvoiceDate, AccountNum, Age, Doctor1, PatientType, RateType, StationID, PatientClassID, Membership, ERNum, OPDStatus) VALUES
    ('300201B', '300011', DATEADD(minute, -120, GETDATE()), NULL, NULL, NULL, '300011', '26', 'D3001', 'O', 'A', 'DR', 'REG', NULL, NULL, 'A'),
    ('300202B', '300012', DATEADD(minute, -60, GETDATE()), NULL, NULL, NULL, 'C3001', '36', 'D3001', 'O', 'H', 'DR', 'REG', NULL, 'ER-30002', 'A'),
    ('300203B', '300013', DATEADD(minute, 540, DATEADD(day, -1, CONVERT(date, GETDATE()))), NULL, DATEADD(minute, 900, DATEADD(day, -1, CONVERT(date, GETDATE()))), DATEADD(minute, 960, DATEADD(day, -1, CONVERT(date, GETDATE()))), '300013', '31', 'D3001', 'O', 'P', 'DR', 'REG', 'PHIC-MEMBER', NULL, 'A');

INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, Diagnosis, ChiefComplaint, Precautions) VALUES
    ('300202B', 'PREGNANCY UTERINE 30 WEEKS AOG, PRETERM CONTRACTIONS', 'ABDOMINAL PAIN', 'BLEEDING PRECAUTION');

-- Clearances, discharge orders and the medicines on the ward.
INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate, ClearBy, Remarks) VALUES
    ('300101', 'LB', DATEADD(minute, -30, GETDATE()), 'L001', 'NO PENDING EXAMS'),
    ('300101', 'XR', NULL, NULL, NULL),
    ('300109', 'PH', DATEADD(minute, -90, GETDATE()), 'P001', 'MEDICINES RETURNED');
INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, HospNum, PatientName, PatientType, RecordStatus, OrderedDate, BillUpTo, FinalDiagnosis, Noticedate, DischargeNurse, UserID, StationID) VALUES
    ('300109', '300009', 'IBANEZ, KAREN SOLIS', 'I', 'F', DATEADD(minute, -180, GETDATE()), CONVERT(date, GETDATE()), 'G1P1 (1001) DELIVERED NSD', DATEADD(minute, -170, GETDATE()), 'SANTOS, MARIA', 'N001', 'DR'),
    ('300101', '300001', 'ARANETA, CLARISSA YAP', 'I', 'S', DATEADD(minute, -60, GETDATE()), CONVERT(date, GETDATE()), NULL, NULL, 'SANTOS, MARIA', 'N001', 'DR');
INSERT INTO STATION..tbNursePatientMedicines (IDNum, ItemID, Description, RefNum, IssuedDate, QtyIssued, QtyAdministered) VALUES
    ('300109', 'PH0001', 'OXYTOCIN 10 IU/ML AMPULE', 'C300011', DATEADD(minute, -300, GETDATE()), 4, 2),
    ('300101', 'PH0001', 'OXYTOCIN 10 IU/ML AMPULE', 'C300012', DATEADD(minute, -200, GETDATE()), 2, 2);

-- Slips already used on bill lines and stock cards, and a credit memo.
INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID) VALUES
    ('300102', '300002', 'DR', 'DR002', 'DELIVERY ROOM FEE', 'C300001', DATEADD(day, -1, GETDATE()), 1, 2500, 'N001', 'DR'),
    ('300101', '300001', 'DR', 'DR004', 'FETAL MONITORING (CTG)', 'C300002', GETDATE(), 1, 900, 'N001', 'DR');
INSERT INTO BILLING..tbBillOPDailyOut (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID) VALUES
    ('300203B', '300013', 'DR', 'DR004', 'FETAL MONITORING (CTG)', 'C300003', DATEADD(day, -1, GETDATE()), 1, 900, 'N001', 'DR');
INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum, Quantity, Amount, UserID, LocationID, RoomID, RevenueID, PatientType, CreditMemoNum) VALUES
    ('300009', '300109', 'PH0001', DATEADD(minute, -300, GETDATE()), 'C300011', 4, 480, 'N001', '20', 'DR-04', 'PH', 'I', NULL),
    ('300009', '300109', 'PH0001', DATEADD(minute, -100, GETDATE()), 'C300011', 1, 120, 'N001', '20', 'DR-04', 'PC', 'I', 'CM300001');
