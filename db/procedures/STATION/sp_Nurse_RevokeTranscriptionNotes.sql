-- params: @IDNum, @ItemID, @AssessmentNum
-- Revokes the pending notes of an item under an assessment number.
UPDATE STATION..tbNurseTranscriptionNote
   SET RecordStatus = 'R', RevokeDate = GETDATE()
 WHERE IDNum = @IDNum AND ItemID = @ItemID AND AssessmentNum = @AssessmentNum AND ISNULL(RecordStatus, '') = ''
