-- params: @IDNum, @AssessID, @UserID, @Remarks
-- Revokes the assessment of the row @AssessID: only its rows that are
-- neither processed by the cashier ("Given") nor revoked already; the reason
-- typed for this revoke, who revoked it and when are recorded on them.
UPDATE STATION..tbDRAssessment
   SET Status = 'REVOKED', Remarks = @Remarks, RevokedBy = @UserID, RevokeDate = GETDATE()
 WHERE IDNum = @IDNum
   AND AssessNum = (SELECT AssessNum FROM STATION..tbDRAssessment WHERE AssessID = @AssessID)
   AND ISNULL(Status, '') NOT IN ('Given', 'REVOKED')
