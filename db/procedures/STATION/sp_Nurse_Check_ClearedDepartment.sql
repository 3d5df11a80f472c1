-- params: @IDNum, @RevenueID
-- The department's clearance of the patient: ClearDate (Null while not cleared).
SELECT ClearDate
  FROM STATION..tbNurseDepartmentClearance
 WHERE IDNum = @IDNum AND RevenueID = @RevenueID
 ORDER BY ClearanceID DESC
