-- params: @IDNum, @UserID, @Remarks
-- Revokes the discharge order of an admission or visit, unless Billing has
-- printed its processing sheet ('P') or it is revoked already.
-- RowsChanged: 1 revoked, 0 refused. A revoke is logged in the station log
-- with its reason, as the User Logs report lists it under "Revoke Discharge
-- Order": "REVOKE DISCHARGE ORDER: <reason>".
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID)
SELECT IDNum, GETDATE(), CONCAT('REVOKE DISCHARGE ORDER: ', @Remarks), @UserID, HOST_NAME(), ISNULL(StationID, 'DR')
  FROM STATION..TBNURSEDISCHARGENOTICE
 WHERE IDNum = @IDNum
   AND ISNULL(RecordStatus, '') NOT IN ('P', 'R');
UPDATE STATION..TBNURSEDISCHARGENOTICE
   SET RecordStatus = 'R', RevokedBy = @UserID, RevokeDate = GETDATE(), RevokeRemarks = @Remarks
 WHERE IDNum = @IDNum
   AND ISNULL(RecordStatus, '') NOT IN ('P', 'R');
SELECT changes() AS RowsChanged
