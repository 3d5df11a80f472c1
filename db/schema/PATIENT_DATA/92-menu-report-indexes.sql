-- The discharge notice status lists the notices of the visits not yet
-- discharged: found by their empty discharge date, as the admissions are.
CREATE INDEX ix_tbOutPatient_DcrDate ON PATIENT_DATA..tbOutPatient(DcrDate);
