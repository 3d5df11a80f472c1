-- The results alert polls the station's verified results every few seconds
-- (STATION..sp_Nurse_Get_ResultsAutoPrint): it finds them by index, so the
-- poll stays as fast as the request history grows.
CREATE INDEX ix_tbNurseCommunicationFile_Station ON STATION..tbNurseCommunicationFile(StationID, RecordStatus, ResultDate);
