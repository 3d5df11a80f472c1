-- The hospital-wide allergy row of a patient: up to five allergy codes
-- (F1-F7 foods, M1-M3 medicines, O1-O2 other allergens) and free text.
CREATE TABLE PATIENT_DATA..tbMasterAllergies (
    Hospnum         TEXT COLLATE CI NOT NULL PRIMARY KEY,
    AllergyID1      TEXT COLLATE CI,
    AllergyID2      TEXT COLLATE CI,
    AllergyID3      TEXT COLLATE CI,
    AllergyID4      TEXT COLLATE CI,
    AllergyID5      TEXT COLLATE CI,
    Others          TEXT COLLATE CI
);

-- The brief history and physical examination of an admission, written by
-- the chart's profile page next to the admitting diagnosis and complaint.
ALTER TABLE PATIENT_DATA..tbPatientHistory ADD COLUMN BriefHistory TEXT COLLATE CI;
ALTER TABLE PATIENT_DATA..tbPatientHistory ADD COLUMN PhysicalExamination TEXT COLLATE CI;
