-- Discharged mothers whose accounts can still take late charges ("Receivable
-- Update"). Hospital numbers 9000xx, admissions 9001xx, visits 9002xxB.
-- 900101 billed yesterday, not invoiced (blue in the search);
-- 900102 discharged, not billed yet, on cash basis (red);
-- 900103 invoiced: refused; 900201B an out-patient visit, billed.
INSERT INTO PATIENT_DATA..tbMaster
    (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus, BloodType, Address, City, Province, AccountNum) VALUES
    ('900001', 'ALCANTARA', 'LOURDES', 'PACQUIAO', '1993-08-19 00:00:00', 'F', 'M', 'O+', '18 Osmena Boulevard', 'Cebu City', 'Cebu', '900001'),
    ('900002', 'BERNARDO', 'CRISTINA', 'LOPEZ', '1997-01-05 00:00:00', 'F', 'M', 'A+', '3 Juana Osmena Street', 'Cebu City', 'Cebu', '900002'),
    ('900003', 'CASTILLO', 'ANGELICA', 'RAMOS', '1988-12-30 00:00:00', 'F', 'M', 'B+', '90 Mango Avenue', 'Cebu City', 'Cebu', 'C4002'),
    ('900004', 'DIZON', 'MARIBEL', 'SANTOS', '2000-06-14 00:00:00', 'F', 'S', 'AB+', '5 Colon Street', 'Cebu City', 'Cebu', '900004');

INSERT INTO PATIENT_DATA..tbPatient
    (IDNum, HospNum, AdmDate, DcrDate, BillingDate, InvoiceDate, RoomID, AccountNum, Age, AttendingDr1, AttendingDr2, AdmittingDr, HowAdmitted, PatientType, Membership, ADMType, LateCharges) VALUES
    ('900101', '900001', DATEADD(minute, 480, DATEADD(day, -4, CONVERT(date, GETDATE()))), DATEADD(minute, 600, DATEADD(day, -1, CONVERT(date, GETDATE()))),
     DATEADD(minute, 660, DATEADD(day, -1, CONVERT(date, GETDATE()))), NULL, 'DR-03', '900001', '33', 'D001', NULL, 'D002', 'WALK-IN', 'I', 'PHIC-MEMBER', 'NEW ADMISSION', 1),
    ('900102', '900002', DATEADD(minute, 300, DATEADD(day, -3, CONVERT(date, GETDATE()))), DATEADD(minute, 540, DATEADD(day, -1, CONVERT(date, GETDATE()))),
     NULL, NULL, 'DR-01', '900002', '29', 'D001', NULL, 'D001', 'EMERGENCY', 'I', '', 'CASH', 0),
    ('900103', '900003', DATEADD(minute, 700, DATEADD(day, -9, CONVERT(date, GETDATE()))), DATEADD(minute, 600, DATEADD(day, -6, CONVERT(date, GETDATE()))),
     DATEADD(minute, 660, DATEADD(day, -6, CONVERT(date, GETDATE()))), DATEADD(minute, 900, DATEADD(day, -5, CONVERT(date, GETDATE()))),
     'DR-04', 'C4002', '37', 'D002', NULL, 'D002', 'REFERRED', 'I', 'PHIC-DEPENDENT', 'COMPANY', 0);

INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyDR, CashBasis) VALUES ('900101', 1, 0), ('900102', 1, 1), ('900103', 1, 0);

INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, ADMDiagnosis, ChiefComplaint) VALUES
    ('900101', 'G2P1 PREGNANCY UTERINE 38 WEEKS AOG, IN LABOR', 'LABOR PAINS'),
    ('900102', 'G1P0 PREGNANCY UTERINE 40 WEEKS AOG', 'WATERY DISCHARGE');

INSERT INTO PATIENT_DATA..tbOutPatient
    (IDNum, HospNum, AdmDate, DcrDate, BillingDate, InvoiceDate, AccountNum, Age, Doctor1, Doctor2, Doctor3, PatientType, RateType, StationID, Membership, ADMType, HowAdmitted, LateCharges) VALUES
    ('900201B', '900004', DATEADD(minute, 540, DATEADD(day, -2, CONVERT(date, GETDATE()))), DATEADD(minute, 720, DATEADD(day, -2, CONVERT(date, GETDATE()))),
     DATEADD(minute, 780, DATEADD(day, -2, CONVERT(date, GETDATE()))), NULL, '900004', '26', 'D001', NULL, NULL, 'O', 'P', 'DR', '', 'OPD', 'WALK-IN', 1);
