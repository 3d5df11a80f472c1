-- params: @IDNum, @Remarks, @UserID, @StationID
-- One row of the station log, stamped with the server's time and the
-- workstation's name; it commits or rolls back with the caller's transaction.
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID)
VALUES (@IDNum, GETDATE(), @Remarks, @UserID, HOST_NAME(), @StationID)
