-- The delivery room's records of the demo hospital: mothers (hospital and
-- admission numbers 6000xx) in the station's rooms DR-01 to DR-04 (added by
-- the demo patients' script), two mothers in labor, the delivery procedures
-- posted to them, stored deliveries with a baby, the baby delivery modes,
-- the OR staff of the station and RVS codes.
-- Rows of shared catalogues are added only when absent.

-- Mothers.
INSERT INTO PATIENT_DATA..tbMaster
    (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus, BloodType, Address, Barangay, City, Province, AccountNum) VALUES
    ('600001', 'ALPHA', 'BETA', 'C', '1994-03-12 00:00:00', 'F', 'M', 'O+', '12 Mango Street', 'Lahug', 'Cebu City', 'Cebu', '600001'),
    ('600002', 'BAUTISTA', 'LIZA', 'MENDOZA', '1990-07-01 00:00:00', 'F', 'M', 'A+', '4 Osmena Boulevard', 'Kamputhaw', 'Cebu City', 'Cebu', '600002'),
    ('600003', 'CASTRO', 'ROWENA', 'DIAZ', '1998-11-23 00:00:00', 'F', 'S', 'B+', '88 P. del Rosario Street', 'Sambag I', 'Cebu City', 'Cebu', '600003'),
    ('600004', 'DIMAANO', 'GRACE', NULL, '1987-01-30 00:00:00', 'F', 'M', 'AB+', 'Purok 3', 'Tisa', 'Cebu City', 'Cebu', '600004'),
    ('600005', 'ESPINOSA', 'JOY', 'LIM', '2001-05-05 00:00:00', 'F', 'S', 'O-', 'Sitio Mahayahay', 'Basak', 'Lapu-Lapu City', 'Cebu', '600005');

INSERT INTO PATIENT_DATA..tbPatient
    (IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum, Age, AttendingDr1, PatientType) VALUES
    ('600011', '600001', '2026-12-10 06:30:00', NULL, 'DR-01', '600001', '32', 'D001', 'I'),
    ('600012', '600002', '2026-12-10 22:15:00', NULL, 'DR-02', '600002', '36', 'D002', 'I'),
    ('600013', '600003', '2026-12-09 09:05:00', NULL, 'DR-03', '', '28', 'D001', 'I'),
    ('600014', '600004', '2026-12-11 01:40:00', NULL, 'DR-04', '600004', '39', 'D002', 'I');

INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyDR, DietID) VALUES
    ('600011', 1, NULL), ('600012', 1, NULL), ('600013', 1, NULL), ('600014', 1, NULL);

INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, ADMDiagnosis, ChiefComplaint) VALUES
    ('600011', 'G1P0 PREGNANCY UTERINE 39 WEEKS AOG, IN LABOR', 'LABOR PAINS'),
    ('600012', 'G3P2 PREGNANCY UTERINE 38 WEEKS AOG, IN LABOR', 'WATERY VAGINAL DISCHARGE'),
    ('600013', 'G2P1 PREGNANCY UTERINE 40 WEEKS AOG, CEPHALOPELVIC DISPROPORTION', 'HYPOGASTRIC PAIN'),
    ('600014', 'G4P3 PREGNANCY UTERINE 37 WEEKS AOG, TWIN GESTATION', 'LABOR PAINS');

INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum, Age, Doctor1, PatientType, StationID)
VALUES ('600021B', '600005', '2026-12-11 08:00:00', NULL, '600005', '25', 'D002', 'O', 'DR');

-- The OR staff (password department "82"). The doctors are those of the
-- demo's doctor list (D001 to D006).
INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, OriginalDepartment, Position, AccessCode, Status) VALUES
    ('N601', 'RAMOS', 'TERESA', 'UY', '82', 'OR NURSE', NULL, 'A'),
    ('N602', 'RAMIREZ', 'JOAN', NULL, '82', 'OR NURSE', NULL, 'A'),
    ('N603', 'SALAZAR', 'MARK', 'ONG', '82', 'SCRUB NURSE', NULL, 'A'),
    ('N604', 'TOLENTINO', 'IRENE', 'CO', '82', 'SCRUB NURSE', NULL, 'A');

-- RVS codes of deliveries.
INSERT INTO MEDICARE..tbMedRVS (node_key, description, Unit, parent_key)
SELECT '59400', 'Routine obstetric care including antepartum care, vaginal delivery and postpartum care', 45, NULL
 WHERE NOT EXISTS (SELECT 1 FROM MEDICARE..tbMedRVS WHERE node_key = '59400');
INSERT INTO MEDICARE..tbMedRVS (node_key, description, Unit, parent_key)
SELECT '59409', 'Vaginal delivery only (with or without episiotomy and/or forceps)', 30, NULL
 WHERE NOT EXISTS (SELECT 1 FROM MEDICARE..tbMedRVS WHERE node_key = '59409');
INSERT INTO MEDICARE..tbMedRVS (node_key, description, Unit, parent_key)
SELECT '59510', 'Routine obstetric care including antepartum care, cesarean delivery and postpartum care', 75, NULL
 WHERE NOT EXISTS (SELECT 1 FROM MEDICARE..tbMedRVS WHERE node_key = '59510');
INSERT INTO MEDICARE..tbMedRVS (node_key, description, Unit, parent_key)
SELECT '59514', 'Cesarean delivery only', 60, NULL
 WHERE NOT EXISTS (SELECT 1 FROM MEDICARE..tbMedRVS WHERE node_key = '59514');

INSERT INTO MEDICARE..tbMed_Procedures (RVSCode, Description, PackageID)
SELECT '59400', 'Normal spontaneous delivery package', 'NSD' WHERE NOT EXISTS (SELECT 1 FROM MEDICARE..tbMed_Procedures WHERE RVSCode = '59400');
INSERT INTO MEDICARE..tbMed_Procedures (RVSCode, Description, PackageID)
SELECT '59409', 'Vaginal delivery only', NULL WHERE NOT EXISTS (SELECT 1 FROM MEDICARE..tbMed_Procedures WHERE RVSCode = '59409');
INSERT INTO MEDICARE..tbMed_Procedures (RVSCode, Description, PackageID)
SELECT '59514', 'Cesarean delivery only', 'CS' WHERE NOT EXISTS (SELECT 1 FROM MEDICARE..tbMed_Procedures WHERE RVSCode = '59514');
INSERT INTO MEDICARE..tbMed_Procedures (RVSCode, Description, PackageID)
SELECT '59612', 'Vaginal delivery after previous cesarean delivery', NULL WHERE NOT EXISTS (SELECT 1 FROM MEDICARE..tbMed_Procedures WHERE RVSCode = '59612');

-- The delivery procedures posted by the station: a cesarean section and
-- normal deliveries (600013 and 600014 have their delivery records; those of
-- 600011 and of the visit 600021B are still to be made).
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, ORSection, RateA, RateB, RateC)
SELECT 'DR601', 'DR', 'LOW TRANSVERSE CESAREAN SECTION', 'PRC', 'OB', 28000, 32000, 36000
 WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = 'DR' AND OtherRevenueID = 'DR601');
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, ORSection, RateA, RateB, RateC)
SELECT 'DR001', 'DR', 'NORMAL SPONTANEOUS DELIVERY', 'PRC', 'OB', 8000, 9500, 11000
 WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = 'DR' AND OtherRevenueID = 'DR001');

INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID) VALUES
    ('600013', '600003', 'DR', 'DR601', 'LOW TRANSVERSE CESAREAN SECTION', 'DR600013A', '2026-12-09 14:50:00', 1, 28000, 'N001', 'DR'),
    ('600014', '600004', 'DR', 'DR001', 'NORMAL SPONTANEOUS DELIVERY', 'DR600014A', '2026-12-11 09:50:00', 1, 8000, 'N002', 'DR'),
    ('600011', '600001', 'DR', 'DR001', 'NORMAL SPONTANEOUS DELIVERY', 'DR600011A', DATEADD(minute, -20, GETDATE()), 1, 8000, 'N001', 'DR');
INSERT INTO BILLING..tbBillOPDailyOut (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID) VALUES
    ('600021B', '600005', 'DR', 'DR001', 'NORMAL SPONTANEOUS DELIVERY', 'DR600021A', '2026-12-11 08:30:00', 1, 8000, 'N001', 'DR');

-- Baby delivery modes (the last one no longer offered).
INSERT INTO STATION..tbBuildDeliveryMode (Description, Status) VALUES
    ('Spontaneous', 1), ('Low Transverse CS', 1), ('Breech Extraction', 1), ('Vacuum Extraction', 1),
    ('Forceps', 1), ('Classical CS', 0);

-- Mothers in labor: 600011 in labor for three hours; 600012 tagged twice
-- (the first entry superseded), still in labor; 600014 whose labor ended.
INSERT INTO STATION..TBMOTHERLABOR (IDNUM, STARTEDLABOR, ENDLABOR, TRANSDATE, USERID, HOSTNAME, PREVIOUS) VALUES
    ('600011', DATEADD(hour, -3, GETDATE()), NULL, DATEADD(hour, -3, GETDATE()), 'N001', 'DR-WS1', 0),
    ('600012', DATEADD(hour, -6, GETDATE()), NULL, DATEADD(hour, -6, GETDATE()), 'N002', 'DR-WS1', 1),
    ('600012', DATEADD(hour, -5, GETDATE()), NULL, DATEADD(minute, -290, GETDATE()), 'N002', 'DR-WS2', 0),
    ('600014', '2026-12-11 02:00:00', '2026-12-11 09:30:00', '2026-12-11 09:35:00', 'N001', 'DR-WS1', 0);

-- A stored cesarean delivery of 600013 with her baby, and a twin delivery
-- of 600014 whose babies are not yet recorded.
INSERT INTO STATION..tbDRMasterFile
    (DeliveryNum, IDNum, HospNum, Age, RoomID, DateofDelivery, operationstart, operationend, deliverymode,
     Anesthesiatype, Fetus, aogbs, CS1, CS2, CS3, CS4, CS5, Remarks, UserID, Surgeon1, Surgeon2, Surgeon3,
     Anesth1, Anesth2, anesth3, CNurse1, CNurse2, SNurse1, SNurse2, preopdiagnosis, postopdiagnosis,
     RefNum, ProcedureID, TransDate) VALUES
    (6001, '600013', '600003', '28', 'DR-03', '2026-12-09 14:05:09', '2026-12-09 13:30:00', '2026-12-09 14:40:00',
     '1', '2', '1', '1', '0', '0', '0', '0', '0', 'Uneventful', 'N001', 'D001', 'D002', NULL,
     'D003', NULL, NULL, 'N601', NULL, 'N603', NULL,
     'G2P1 PU 40 WEEKS AOG, CEPHALOPELVIC DISPROPORTION', 'G2P2 PU 40 WEEKS AOG DELIVERED, LIVE BABY BOY',
     'DR600013A', 'DR601', '2026-12-09 15:00:00'),
    (6002, '600014', '600004', '39', 'DR-04', '2026-12-11 09:20:00', '2026-12-11 09:00:00', '2026-12-11 09:45:00',
     '2', '1', '2', '2', NULL, NULL, NULL, NULL, NULL, NULL, 'N002', 'D002', NULL, NULL,
     NULL, NULL, NULL, 'N602', NULL, 'N604', NULL, NULL, NULL,
     'DR600014A', 'DR001', '2026-12-11 10:00:00');

INSERT INTO STATION..TBDELIVERYBABYINFO
    (TRANSNUM, IDNUM, REFNUM, BABYNAME, SEX, BABYOUT, APGAR, PLACENTAOUT, WEIGHT, LENGTH, HEADC, CHESTC,
     ABDOMINALC, ARMC, RECTALC, TEMPERATURE, MOTHERBP, DELIVERYMODEID, DELIVERYMODE, REMARKS, USERID, TRANSDATE) VALUES
    (6001, '600013', 'DR600013A', 'Baby #1', 'Male', '2:05 PM', '8/9', '2:12 PM', '3.2', '50', '34', '33', '31', '11',
     'patent', '36.8', '120/80', 2, 'Low Transverse CS', 'good cry', 'N001', '2026-12-09 15:00:00');
