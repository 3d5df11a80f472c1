-- The station's mothers: admissions in the delivery rooms and out-patient
-- visits in several states, with their requests, vital signs and assessments.
-- Hospital numbers 4000xx, admissions 4001xx, out-patient visits 4002xxB,
-- request numbers 4000xxxx. Dates are relative to the day the demo is
-- created, so the station's lists always show them. The doctors and diets
-- are the demo hospital's catalogue (D001..., DT01...).

-- Stations, rooms and companies (shared catalogue rows are added only when
-- missing).
INSERT INTO BUILD_FILE..tbCoStation (StationID, Station)
SELECT 'DR', 'DELIVERY ROOM' WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoStation WHERE StationID = 'DR');
INSERT INTO BUILD_FILE..tbCoStation (StationID, Station)
SELECT 'OB', 'OB-GYNE WARD' WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoStation WHERE StationID = 'OB');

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
SELECT 'OB-201', 'A', 1200, 'OB', 'W', 'A' WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRoom WHERE RoomID = 'OB-201');

INSERT INTO BUILD_FILE..tbCoCompany (CompanyID, Company, IsHMO, AccountNum) VALUES
    ('C4001', 'MEDICARE HEALTH PLANS INC.', 1, 'C4001'),
    ('C4002', 'VISAYAN ELECTRIC COMPANY', 0, 'C4002');

-- The mothers.
INSERT INTO PATIENT_DATA..tbMaster
    (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus, BloodType, Address, Barangay, City, Province, Spouse, Religion, Nationality, BirthPlace, AccountNum) VALUES
    ('400001', 'DELA ROSA', 'MARICEL', 'BAUTISTA', '1996-04-12 00:00:00', 'F', 'M', 'O+', '45 Sikatuna Street', 'Lahug', 'Cebu City', 'Cebu', 'ARNEL DELA ROSA', 'ROMAN CATHOLIC', 'FILIPINO', 'Cebu City', '400001'),
    ('400002', 'VILLAREAL', 'JOCELYN', 'MERCADO', '1990-11-03 00:00:00', 'F', 'M', 'A+', '12 Gorordo Avenue', 'Kamputhaw', 'Cebu City', 'Cebu', 'PAOLO VILLAREAL', 'ROMAN CATHOLIC', 'FILIPINO', 'Mandaue City', 'C4001'),
    ('400003', 'CABRERA', 'ROWENA', 'DIMAGIBA', '1999-02-27 00:00:00', 'F', 'S', 'B+', '7 Jakosalem Street', 'Zapatera', 'Cebu City', 'Cebu', '', 'IGLESIA NI CRISTO', 'FILIPINO', 'Talisay City', '400003'),
    ('400004', 'ESPINOSA', 'KRISTINE', 'LAGUNDI', '1993-08-19 00:00:00', 'F', 'M', 'AB+', '88 Banilad Road', 'Banilad', 'Cebu City', 'Cebu', 'MARK ESPINOSA', 'BORN AGAIN', 'FILIPINO', 'Cebu City', '400004'),
    ('400005', 'GONZAGA', 'ANALYN', 'TORRES', '1988-06-05 00:00:00', 'F', 'M', 'O-', '3 Colon Street', 'Pari-an', 'Cebu City', 'Cebu', 'RAMIL GONZAGA', 'ROMAN CATHOLIC', 'FILIPINO', 'Danao City', '400005'),
    ('400006', 'SARMIENTO', 'LIEZEL', 'BACUS', '1995-01-30 00:00:00', 'F', 'M', 'A-', '21 Tres de Abril', 'Labangon', 'Cebu City', 'Cebu', 'JUNREY SARMIENTO', 'ROMAN CATHOLIC', 'FILIPINO', 'Cebu City', 'C4002'),
    ('400007', 'QUIJANO', 'MARY GRACE', 'UY', '2001-09-09 00:00:00', 'F', 'S', NULL, NULL, NULL, 'Mandaue City', 'Cebu', NULL, NULL, 'FILIPINO', NULL, NULL),
    ('400008', 'ALCANTARA', 'REGINA', 'SY', '1985-12-24 00:00:00', 'F', 'M', 'B-', '9 Escario Street', 'Capitol Site', 'Cebu City', 'Cebu', 'JOEL ALCANTARA', 'ROMAN CATHOLIC', 'FILIPINO', 'Cebu City', '400008'),
    ('400009', 'PANGILINAN', 'HAZEL', 'RAMOS', '1997-03-14 00:00:00', 'F', 'M', 'O+', '60 Osmena Boulevard', 'Sambag I', 'Cebu City', 'Cebu', 'DENNIS PANGILINAN', 'ROMAN CATHOLIC', 'FILIPINO', 'Cebu City', '400009'),
    ('400010', 'BONGHANOY', 'CHERRY', 'LUMAPAS', '2000-07-07 00:00:00', 'F', 'S', 'A+', '14 M.J. Cuenco Avenue', 'Tejero', 'Cebu City', 'Cebu', '', 'SEVENTH-DAY ADVENTIST', 'FILIPINO', 'Lapu-Lapu City', '400010'),
    ('400011', 'RAFOLS', 'JANINE', 'OLIVEROS', '1992-10-21 00:00:00', 'F', 'M', 'B+', '5 V. Rama Avenue', 'Guadalupe', 'Cebu City', 'Cebu', 'ERWIN RAFOLS', 'ROMAN CATHOLIC', 'FILIPINO', 'Cebu City', '400011'),
    ('400012', 'MONTECILLO', 'SHEILA', 'PADILLA', '1994-05-16 00:00:00', 'F', 'M', 'O+', '30 N. Bacalso Avenue', 'Mambaling', 'Cebu City', 'Cebu', 'ROEL MONTECILLO', 'ROMAN CATHOLIC', 'FILIPINO', 'Cebu City', '400012');

INSERT INTO PATIENT_DATA..tbMaster2 (HospNum, Philhealth) VALUES
    ('400001', '1'),
    ('400002', '0'),
    ('400009', '1'),
    ('400010', '0'),
    ('400012', NULL);

-- Admissions.
-- 400101: in labor since yesterday, PHIC member, pending and processed requests.
-- 400102: account billed (company account).
-- 400103: on cash basis for DR charges, with billing's note.
-- 400104: transferred from DR-02 to DR-04 this morning.
-- 400105: discharged yesterday.
-- 400106: billed while still flagged cash basis (billing wins).
-- 400107: no station data row (nulls in the list's cash-basis columns).
-- 400108: in the OB ward (not on the station's list).
-- 400191: 400001's earlier admission, long discharged.
INSERT INTO PATIENT_DATA..tbPatient
    (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, AccountNum, Age, AttendingDr1, AttendingDr2, AdmittingDr, HowAdmitted, PatientType, Membership, ADMType) VALUES
    ('400101', '400001', DATEADD(minute, 495, DATEADD(day, -1, CONVERT(date, GETDATE()))), NULL, NULL, 'DR-01', '400001', '29', 'D001', 'D003', 'D002', 'WALK-IN', 'I', 'PHIC-MEMBER', 'NEW ADMISSION'),
    ('400102', '400002', DATEADD(minute, 600, DATEADD(day, -2, CONVERT(date, GETDATE()))), NULL, DATEADD(second, DATEDIFF(second, CONVERT(date, GETDATE()), GETDATE()) * 420 / 1440, CONVERT(date, GETDATE())), 'DR-03', 'C4001', '35', 'D002', NULL, 'D002', 'REFERRED', 'I', 'PHIC-DEPENDENT', 'HMO'),
    ('400103', '400003', DATEADD(minute, 1290, DATEADD(day, -1, CONVERT(date, GETDATE()))), NULL, NULL, 'DR-02', '400003', '26', 'D001', NULL, 'D007', 'EMERGENCY', 'I', '', 'CASH'),
    ('400104', '400004', DATEADD(minute, 200, DATEADD(day, -2, CONVERT(date, GETDATE()))), NULL, NULL, 'DR-04', '400004', '32', 'D002', 'D001', 'D002', 'WALK-IN', 'I', 'PHIC-MEMBER', 'NEW ADMISSION'),
    ('400105', '400005', DATEADD(minute, 540, DATEADD(day, -3, CONVERT(date, GETDATE()))), DATEADD(minute, 900, DATEADD(day, -1, CONVERT(date, GETDATE()))), NULL, 'DR-01', '400005', '37', 'D001', NULL, 'D001', 'WALK-IN', 'I', 'PHIC-MEMBER', 'NEW ADMISSION'),
    ('400106', '400006', DATEADD(minute, 720, DATEADD(day, -2, CONVERT(date, GETDATE()))), NULL, DATEADD(second, DATEDIFF(second, CONVERT(date, GETDATE()), GETDATE()) * 480 / 1440, CONVERT(date, GETDATE())), 'DR-03', 'C4002', '30', 'D002', NULL, 'D001', 'REFERRED', 'I', '', 'COMPANY'),
    ('400107', '400007', DATEADD(minute, 60, DATEADD(day, -1, CONVERT(date, GETDATE()))), NULL, NULL, 'DR-02', NULL, '23', 'D007', NULL, NULL, NULL, 'I', NULL, NULL),
    ('400108', '400008', DATEADD(minute, 300, DATEADD(day, -4, CONVERT(date, GETDATE()))), NULL, NULL, 'OB-201', '400008', '39', 'D001', NULL, 'D001', 'WALK-IN', 'I', 'PHIC-MEMBER', 'NEW ADMISSION'),
    ('400191', '400001', '2022-06-02 10:30:00', '2022-06-05 11:00:00', '2022-06-05 09:00:00', 'DR-01', '400001', '26', 'D001', NULL, 'D001', 'WALK-IN', 'I', 'PHIC-MEMBER', 'NEW ADMISSION');

INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyDR, DietID, CashBasis, CashBasisNote) VALUES
    ('400101', 1, 'DT02', 0, NULL),
    ('400102', 1, 'DT01', 0, NULL),
    ('400103', 0, 'DT05', 1, 'CASH BASIS: SETTLE THE DEPOSIT AT BILLING BEFORE DR CHARGES.;'),
    ('400104', 1, 'DT03', 0, NULL),
    ('400105', 1, 'DT01', 0, NULL),
    ('400106', 0, 'DT01', 1, 'CASH BASIS: COMPANY LETTER OF AUTHORITY PENDING.;'),
    ('400108', 1, 'DT01', 0, NULL);

INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, ADMDiagnosis, ChiefComplaint, ADMImpression, FinalDiagnosis, Precautions) VALUES
    ('400101', 'G1P0 PREGNANCY UTERINE 39 WEEKS AOG, IN ACTIVE LABOR', 'LABOR PAINS SINCE 4 AM', 'G1P0 PU 39 WKS AOG CEPHALIC IN LABOR', NULL, 'FALL PRECAUTION'),
    ('400102', 'G2P1 (1001) PREGNANCY UTERINE 38 WEEKS AOG, FOR REPEAT CS', 'SCHEDULED CAESAREAN SECTION', 'G2P1 PU 38 WKS, PREVIOUS CS', NULL, NULL),
    ('400103', 'G1P0 PREGNANCY UTERINE 37 WEEKS AOG, PROM', 'WATERY VAGINAL DISCHARGE', 'PROM 6 HOURS', NULL, NULL),
    ('400104', 'G3P2 (2002) PREGNANCY UTERINE 40 WEEKS AOG, IN LABOR', 'HYPOGASTRIC PAIN', 'G3P2 PU 40 WKS IN LABOR', NULL, NULL),
    ('400105', 'G2P1 PREGNANCY UTERINE 39 WEEKS AOG, IN LABOR', 'LABOR PAINS', 'G2P1 PU 39 WKS IN LABOR', 'G2P2 (2002) DELIVERED NSD', NULL),
    ('400106', 'G1P0 PREGNANCY UTERINE 41 WEEKS AOG', 'NO LABOR PAINS, POST-DATE', 'POST-DATE PREGNANCY FOR INDUCTION', NULL, NULL);

-- Out-patient visits of the station.
-- 400201B: today, PhilHealth in the master file.
-- 400202B: yesterday, OPD cash registration (red in the list).
-- 400203B: yesterday, billed; the patient has no master-file PhilHealth row.
-- 400204B: ten days ago (not on the station's list).
INSERT INTO PATIENT_DATA..tbOutPatient
    (IDNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum, Age, Doctor1, Doctor2, Doctor3, PatientType, RateType, StationID, Membership, ADMType, HowAdmitted) VALUES
    ('400201B', '400009', DATEADD(minute, -90, GETDATE()), NULL, NULL, '400009', '28', 'D001', NULL, NULL, 'O', 'P', 'DR', 'PHIC-MEMBER', 'OPD', 'WALK-IN'),
    ('400202B', '400010', DATEADD(minute, 600, DATEADD(day, -1, CONVERT(date, GETDATE()))), NULL, NULL, '400010', '25', 'D007', NULL, NULL, 'O', 'A', 'DR', '', 'OPD CASH', 'WALK-IN'),
    ('400203B', '400011', DATEADD(minute, 830, DATEADD(day, -1, CONVERT(date, GETDATE()))), DATEADD(minute, 1000, DATEADD(day, -1, CONVERT(date, GETDATE()))), DATEADD(minute, 990, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'C4001', '33', 'D002', 'D001', NULL, 'O', 'H', 'DR', 'PHIC-DEPENDENT', 'ER', 'EMERGENCY'),
    ('400204B', '400012', DATEADD(day, -10, CONVERT(date, GETDATE())), NULL, NULL, '400012', '31', 'D001', NULL, NULL, 'O', 'P', 'DR', '', 'OPD', 'WALK-IN');

INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, Diagnosis, ChiefComplaint) VALUES
    ('400201B', 'PREGNANCY UTERINE 32 WEEKS, FOR NST', 'DECREASED FETAL MOVEMENT'),
    ('400202B', 'PREGNANCY UTERINE 28 WEEKS, UTI', 'DYSURIA'),
    ('400203B', 'THREATENED ABORTION', 'VAGINAL SPOTTING');

-- Requests of the station and what became of them. The codes and names are
-- the catalogues' (db/demo/30-checks.sql). The hospital bills laboratory and
-- X-ray requests as they are sent (its direct-charging settings), so each of
-- those carries its reference number and stands on the patient's bill; a
-- request revoked before it was sent on is not billed.
INSERT INTO STATION..tbNurseCommunicationFile
    (RequestNum, HospNum, IDNum, PatientType, RevenueID, ItemID, Description, Quantity, Amount, SectionID, RequestDate, RequestDoctorCode, UserID, StationID, Stat, Remarks, RecordStatus, RevokeBy, RevokeDate, ProcessBy, ProcessDate, ResultBy, ResultDate, ReferenceNum) VALUES
    ('40000001', '400001', '400101', 'I', 'LB', 'PROT', 'PROTHROMBIN TIME', 1, 400, 'HEM', DATEADD(minute, 540, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'D001', 'N001', 'DR', 'N', 'STAT', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'L40000001'),
    ('40000002', '400001', '400101', 'I', 'US', 'BPS', 'BIOPHYSICAL PROFILE', 1, 1800, 'US', DATEADD(minute, 545, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'D001', 'N001', 'DR', 'N', '', '', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('40000003', '400001', '400101', 'I', 'PH', 'PH4001', 'OXYTOCIN 10 IU/ML AMPULE', 2, 180, 'PH', DATEADD(minute, 550, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'D001', 'N002', 'OB', 'N', 'FROM OB WARD', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('40000004', '400001', '400101', 'I', 'LB', 'UA', 'URINALYSIS', 1, 120, 'CM', DATEADD(minute, 520, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'D001', 'N001', 'DR', 'N', '', 'X', NULL, NULL, 'L001', DATEADD(minute, 600, DATEADD(day, -1, CONVERT(date, GETDATE()))), NULL, NULL, 'L40000004'),
    ('40000005', '400001', '400101', 'I', 'LB', 'BT', 'BLOOD TYPING', 1, 200, 'BB', DATEADD(minute, 500, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'D001', 'N001', 'DR', 'N', '', 'X', NULL, NULL, 'L001', DATEADD(minute, 560, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'L001', DATEADD(minute, 660, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'L40000005'),
    ('40000006', '400001', '400101', 'I', 'LB', 'HBSAG', 'HEPATITIS B SURFACE ANTIGEN', 1, 450, 'SERO', DATEADD(minute, 505, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'D001', 'N001', 'DR', 'N', '', 'R', 'N001', DATEADD(minute, 530, DATEADD(day, -1, CONVERT(date, GETDATE()))), NULL, NULL, NULL, NULL, NULL),
    ('40000007', '400003', '400103', 'I', 'XR', 'CXR', 'CHEST PA', 1, 450, 'XR', DATEADD(minute, 1320, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'D001', 'N002', 'DR', 'N', '', NULL, NULL, NULL, NULL, NULL, NULL, NULL, '40000007'),
    ('40000008', '400009', '400201B', 'O', 'US', 'OBUS', 'OBSTETRIC ULTRASOUND', 1, 1200, 'US', DATEADD(minute, -60, GETDATE()), 'D001', 'N001', 'DR', 'N', '', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
-- What the direct charging wrote for them: the billing rows and the bill lines.
INSERT INTO STATION..tbNurse_DepartmentCharging (UserID, IDNum, RevenueID, RequestNum, ReferenceNum, Amount, TransDate) VALUES
    ('N001', '400101', 'LB', '40000001', 'L40000001', 400, DATEADD(minute, 540, DATEADD(day, -1, CONVERT(date, GETDATE())))),
    ('N001', '400101', 'LB', '40000004', 'L40000004', 120, DATEADD(minute, 520, DATEADD(day, -1, CONVERT(date, GETDATE())))),
    ('N001', '400101', 'LB', '40000005', 'L40000005', 200, DATEADD(minute, 500, DATEADD(day, -1, CONVERT(date, GETDATE())))),
    ('N002', '400103', 'XR', '40000007', '40000007', 450, DATEADD(minute, 1320, DATEADD(day, -1, CONVERT(date, GETDATE()))));
INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID) VALUES
    ('400101', '400001', 'LB', 'PROT', 'PROTHROMBIN TIME', 'L40000001', DATEADD(minute, 540, DATEADD(day, -1, CONVERT(date, GETDATE()))), 1, 400, 'N001', 'DR'),
    ('400101', '400001', 'LB', 'UA', 'URINALYSIS', 'L40000004', DATEADD(minute, 520, DATEADD(day, -1, CONVERT(date, GETDATE()))), 1, 120, 'N001', 'DR'),
    ('400101', '400001', 'LB', 'BT', 'BLOOD TYPING', 'L40000005', DATEADD(minute, 500, DATEADD(day, -1, CONVERT(date, GETDATE()))), 1, 200, 'N001', 'DR'),
    ('400103', '400003', 'XR', 'CXR', 'CHEST PA', '40000007', DATEADD(minute, 1320, DATEADD(day, -1, CONVERT(date, GETDATE()))), 1, 450, 'N002', 'DR');

INSERT INTO STATION..tbNurseVitalSigns
    (IDNum, TransDate, BloodPressure, Temperature, PulseRate, RespiratoryRate, OxygenSaturation, UserID, ItemID, Protocol, ProtocolNum, Remarks, Remarks2, ScheduleTime, Status) VALUES
    ('400101', DATEADD(minute, 510, DATEADD(day, -1, CONVERT(date, GETDATE()))), '120/80', '36.8', '88', '20', '98', 'N001', 'VS', 'Every 4 hours', 4, '', '', DATEADD(minute, 750, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'DONE'),
    ('400101', DATEADD(minute, 750, DATEADD(day, -1, CONVERT(date, GETDATE()))), '130/85', '37.1', '92', '22', '97', 'N002', 'VS', 'Every 4 hours', 4, '', '', DATEADD(minute, 990, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'DONE');

INSERT INTO STATION..tbDRAssessment
    (IDNum, HospNum, AssessType, RevenueID, ItemID, Description, AssessNum, Quantity, Amount, UserID, AssessDate, StationID, Status, Remarks) VALUES
    ('400101', '400001', 'C', 'LB', 'VDRL', 'VDRL / RPR (SYPHILIS SCREENING)', 'DR400001', 1, 300, 'N001', DATEADD(minute, 560, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'DR', '', 'SEND-OUT'),
    ('400101', '400001', 'C', 'US', 'PELU', 'PELVIC ULTRASOUND', 'DR400001', 1, 1000, 'N001', DATEADD(minute, 560, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'DR', 'Given', '');
