-- What the shared patient and account checks read of admissions, visits and
-- patients beyond the base registry.

-- The admission's second guarantor account (a second company, or the
-- patient's own hospital number for a personal share).
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN AccountNumII TEXT COLLATE CI;

-- The patient class of an admission or visit (BUILD_FILE..tbCoPatientClass):
-- special classes are priced from the catalogues' rate F.
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN PatientClassID TEXT COLLATE CI;
ALTER TABLE PATIENT_DATA..tbOutPatient ADD COLUMN PatientClassID TEXT COLLATE CI;

-- PhilHealth membership of the admission or visit ("PHIC-MEMBER",
-- "PHIC-DEPENDENT"; empty for none).
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN Membership TEXT COLLATE CI;
ALTER TABLE PATIENT_DATA..tbOutPatient ADD COLUMN Membership TEXT COLLATE CI;

-- When Billing issued the final invoice; after it no late charge may be posted.
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN InvoiceDate DATETIME;
ALTER TABLE PATIENT_DATA..tbOutPatient ADD COLUMN InvoiceDate DATETIME;

-- An emergency-room visit has its ER number; OPDStatus 'R' marks a revoked visit.
ALTER TABLE PATIENT_DATA..tbOutPatient ADD COLUMN ERNum TEXT COLLATE CI;
ALTER TABLE PATIENT_DATA..tbOutPatient ADD COLUMN OPDStatus TEXT COLLATE CI;

-- The admission's station data: patient's own medicines, the tagged package
-- (an admission package of BUILD_FILE..tbCoADmPackage, or an executive
-- package of BUILD_FILE..tbExecPackageCode), transplant ("0"/"1") and
-- dialysis ("0"/"1"/"2") tags, VIP.
ALTER TABLE PATIENT_DATA..tbPatient2 ADD COLUMN PatientsMed INTEGER;
ALTER TABLE PATIENT_DATA..tbPatient2 ADD COLUMN PackageID TEXT COLLATE CI;
ALTER TABLE PATIENT_DATA..tbPatient2 ADD COLUMN TransplantID TEXT COLLATE CI;
ALTER TABLE PATIENT_DATA..tbPatient2 ADD COLUMN DialysisID TEXT COLLATE CI;
ALTER TABLE PATIENT_DATA..tbPatient2 ADD COLUMN VIP INTEGER;

-- The senior-citizen (OSCA) id, and the international-patient mark ('Y').
ALTER TABLE PATIENT_DATA..tbMaster ADD COLUMN SeniorCitizenID TEXT COLLATE CI;
ALTER TABLE PATIENT_DATA..tbMaster ADD COLUMN IsInternational TEXT COLLATE CI;
