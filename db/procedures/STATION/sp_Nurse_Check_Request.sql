-- params: @RequestNum
-- The status of one request: StationID (the requesting station), RecordStatus
-- ('' pending, 'R' revoked, 'X' processed), RevokeBy, RevokeDate, ProcessBy,
-- ProcessDate.
SELECT StationID, ISNULL(RecordStatus, '') AS RecordStatus, RevokeBy, RevokeDate, ProcessBy, ProcessDate
  FROM STATION..tbNurseCommunicationFile
 WHERE RequestNum = @RequestNum
