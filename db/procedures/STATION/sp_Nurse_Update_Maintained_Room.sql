-- params: @IDNum, @UserID, @Status
-- Gives the admission's kept room its new status ('R' released).
UPDATE STATION..tbNurseMaintainedRoom
   SET Status = @Status, UpdatedBy = @UserID, UpdatedDate = GETDATE()
 WHERE IDNum = @IDNum
   AND Status = 'M'
