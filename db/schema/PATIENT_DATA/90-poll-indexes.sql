-- Indexes that keep what the station asks every few seconds as cheap on a
-- hospital's whole history as on its first day.

-- The admissions in the house, and no others: the discharge-notice count
-- starts from them (STATION..spDR_LoadDischargeNoticeCount).
CREATE INDEX ix_tbPatient_InHouse ON PATIENT_DATA..tbPatient(IDNum) WHERE DcrDate IS NULL;
