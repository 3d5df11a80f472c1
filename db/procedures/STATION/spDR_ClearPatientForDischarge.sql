-- params: @IDNum, @UserID, @Remarks
-- The station's clearance of a patient named in a discharge notice. A
-- clearance already made (by another workstation meanwhile) is kept.
UPDATE STATION..tbNurseDepartmentClearance
   SET ClearDate = GETDATE(), ClearBy = @UserID, Remarks = @Remarks
 WHERE IDNum = @IDNum
   AND RevenueID = 'DR'
   AND (ClearDate IS NULL OR ClearDate = '');
INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate, ClearBy, Remarks)
SELECT @IDNum, 'DR', GETDATE(), @UserID, @Remarks
 WHERE NOT EXISTS (SELECT 1 FROM STATION..tbNurseDepartmentClearance WHERE IDNum = @IDNum AND RevenueID = 'DR')
