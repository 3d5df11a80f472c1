-- The list of a station's requests of a period reads them by station and
-- request date.
CREATE INDEX ix_tbNurseCommunicationFile_StationRequestDate ON STATION..tbNurseCommunicationFile(StationID, RequestDate);
