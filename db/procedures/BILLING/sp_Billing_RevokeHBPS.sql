-- params: @IDNum, @UserID, @Remarks
-- Revokes the discharge order of an admission or visit, unless Billing has
-- printed its processing sheet ('P') or it is revoked already.
-- RowsChanged: 1 revoked, 0 refused.
UPDATE STATION..TBNURSEDISCHARGENOTICE
   SET RecordStatus = 'R', RevokedBy = @UserID, RevokeDate = GETDATE(), RevokeRemarks = @Remarks
 WHERE IDNum = @IDNum
   AND ISNULL(RecordStatus, '') NOT IN ('P', 'R');
SELECT changes() AS RowsChanged
