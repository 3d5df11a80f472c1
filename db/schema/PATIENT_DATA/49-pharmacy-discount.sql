-- The pharmacy's senior-citizen discount of an admission.
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN PharmaSeniorDiscounted INTEGER DEFAULT 0;
