-- What the patient list, the chart header and the patient-search component
-- read beyond the base registry.

-- The DR cash-basis decision of billing, with the note the patient list shows
-- (its last character is a terminator and is not shown).
ALTER TABLE PATIENT_DATA..tbPatient2 ADD COLUMN CashBasis INTEGER;
ALTER TABLE PATIENT_DATA..tbPatient2 ADD COLUMN CashBasisNote TEXT COLLATE CI;

-- PhilHealth membership and admission type printed on slips.
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN Membership TEXT COLLATE CI;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN ADMType TEXT COLLATE CI;
ALTER TABLE PATIENT_DATA..tbOutPatient ADD COLUMN Membership TEXT COLLATE CI;
ALTER TABLE PATIENT_DATA..tbOutPatient ADD COLUMN ADMType TEXT COLLATE CI;
ALTER TABLE PATIENT_DATA..tbOutPatient ADD COLUMN HowAdmitted TEXT COLLATE CI;

ALTER TABLE PATIENT_DATA..tbPatientHistory ADD COLUMN ADMImpression TEXT COLLATE CI;

ALTER TABLE PATIENT_DATA..tbMaster ADD COLUMN Barangay TEXT COLLATE CI;
ALTER TABLE PATIENT_DATA..tbMaster ADD COLUMN Province TEXT COLLATE CI;

-- Further master data: the PhilHealth status ('0' none).
CREATE TABLE PATIENT_DATA..tbMaster2 (
    HospNum         TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Philhealth      TEXT COLLATE CI
);

-- The station's out-patient list walks the visits of one station by date.
CREATE INDEX ix_tbOutPatient_Station ON PATIENT_DATA..tbOutPatient(StationID, AdmDate);
