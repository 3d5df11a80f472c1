-- The remarks of the admission's or visit's current diet (its code is DietID).
ALTER TABLE PATIENT_DATA..tbPatient2 ADD COLUMN DietRemarks TEXT COLLATE CI;
