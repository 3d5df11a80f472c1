-- Late charges: set by Billing when charges arrive after the account was
-- billed; the station sets it back to 0 once it has posted them.
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN LateCharges INTEGER;
ALTER TABLE PATIENT_DATA..tbOutPatient ADD COLUMN LateCharges INTEGER;
