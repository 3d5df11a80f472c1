-- params: @IDNum
-- The notes of an admission or visit, newest first: date and time, shift,
-- the author's name and code, and the note number.
SELECT n.TransDate AS [Date / Time],
       n.Dayshift AS [Day Shift],
       CONCAT(ISNULL(u.LastName, ''), ', ', ISNULL(u.FirstName, ''), ' ', ISNULL(u.MiddleName, '')) AS [Entered By],
       n.UserID AS [User ID],
       n.TransNum
  FROM STATION..tbNurseNotes AS n
  LEFT JOIN PASSWORD..tbPasswordMain AS u ON u.EmployeeID = n.UserID
 WHERE n.IDNum = @IDNum
 ORDER BY n.TransDate DESC, n.TransNum DESC
