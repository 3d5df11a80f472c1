-- The census by station counts the day's admissions by admission date.
CREATE INDEX ix_tbPatient_AdmDate ON PATIENT_DATA..tbPatient(AdmDate);
