-- The discharge list of the day reads the station's visits discharged that
-- day: by station and discharge date, not among every visit of the station.
CREATE INDEX ix_tbOutPatient_StationDischarge ON PATIENT_DATA..tbOutPatient(StationID, DcrDate);
