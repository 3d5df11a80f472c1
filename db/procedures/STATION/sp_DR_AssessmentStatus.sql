-- params: @IDNum
-- The cash (or, for "CASH", walk-in) assessments of an admission or visit,
-- oldest first. Columns: AssessID (the key the revoke takes), Description
-- (for "CASH" the walk-in's name), RevenueID, ItemID, Amount, AssessNum, Quantity, EncodedBy, AssessDate,
-- UserID, Status ("Given", "REVOKED" or open).
SELECT a.AssessID, CASE WHEN @IDNum = 'CASH' THEN a.PatientName ELSE a.Description END AS Description, a.RevenueID, a.ItemID, a.Amount, a.AssessNum, a.Quantity,
       CONCAT(e.LastName, ', ', e.FirstName) AS EncodedBy, a.AssessDate, a.UserID, a.Status
  FROM STATION..tbDRAssessment a
  LEFT JOIN PASSWORD..tbPasswordMain e ON e.EmployeeID = a.UserID
 WHERE a.IDNum = @IDNum
   AND a.AssessType IN ('A', 'W')
 ORDER BY a.AssessDate, a.AssessID
