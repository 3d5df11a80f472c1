-- params: @IDNum, @StationID
-- The clinical assessments entered for an admission or visit (of one station
-- when @StationID is given), oldest first. Columns: AssessID (the key the
-- revoke takes), EncodedBy, RevenueID, ItemID, Amount, AssessNum, Quantity,
-- Description, AssessDate, AssessType, Status ("Given", "REVOKED" or open),
-- Remarks.
SELECT a.AssessID,
       CONCAT(e.LastName, ', ', e.FirstName) AS EncodedBy,
       a.RevenueID, a.ItemID, a.Amount, a.AssessNum, a.Quantity, a.Description,
       a.AssessDate, a.AssessType, a.Status, a.Remarks
  FROM STATION..tbDRAssessment a
  LEFT JOIN PASSWORD..tbPasswordMain e ON e.EmployeeID = a.UserID
 WHERE a.IDNum = @IDNum
   AND a.AssessType = 'C'
   AND (ISNULL(@StationID, '') = '' OR a.StationID = @StationID)
 ORDER BY a.AssessDate, a.AssessID
