-- The census reads a room's stays in the house or discharged since its
-- period began, and keeps those admitted by its end (of an HMO, for the HMO
-- census): the stay's dates and account are read from the index, and only
-- the stays the census keeps are read from the table.
CREATE INDEX ix_tbPatient_RoomStay ON PATIENT_DATA..tbPatient(RoomID, DcrDate, AdmDate, AccountNum);
