-- params: @RequestNum, @UserID, @Remarks
-- Revokes a request that is still pending; one that was processed or revoked
-- in the meantime is left as it is. RowsChanged tells which happened (1 or 0).
UPDATE STATION..tbNurseCommunicationFile
   SET RecordStatus = 'R', RevokeBy = @UserID, RevokeDate = GETDATE(), RevokeRemarks = @Remarks
 WHERE RequestNum = @RequestNum
   AND ISNULL(RecordStatus, '') = '';
SELECT changes() AS RowsChanged
