-- The list of a station's requests of a period reads them by station and
-- request date.
CREATE INDEX ix_tbNurseCommunicationFile_StationRequestDate ON STATION..tbNurseCommunicationFile(StationID, RequestDate);
-- The list of a station's requests of a period lists the patients first
-- (their pages read each one's requests as they come): their admissions and
-- hospital numbers from the index alone, not from every request's row.
CREATE INDEX ix_tbNurseCommunicationFile_StationRequestPatient ON STATION..tbNurseCommunicationFile(StationID, RequestDate, IDNum, HospNum);
