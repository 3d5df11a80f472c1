-- params: @IDNum
-- The heart-station results of an admission or visit, oldest first: request
-- number, examination, request and result dates, the result form's type, the
-- attending doctor and the reading cardiologist, and the reader's code last.
SELECT r.RequestNum AS [Request No.],
       r.Description AS [EXAMINATION NAME],
       r.RequestDate AS [TRANS. DATE],
       r.ResultDate AS [RESULT DATE],
       r.FormType AS Form,
       CASE WHEN a.DoctorID IS NULL THEN NULL ELSE CONCAT(a.LastName, ', ', a.FirstName, ' ', ISNULL(a.MiddleName, '')) END AS [ATTN. DOCTOR],
       CASE WHEN c.DoctorID IS NULL THEN NULL ELSE CONCAT(c.LastName, ', ', c.FirstName, ' ', ISNULL(c.MiddleName, '')) END AS CARDIOLOGIST,
       r.ReaderID AS ReaderID
  FROM STATION..tbDepartmentResult r
  LEFT JOIN BUILD_FILE..tbCoDoctor a ON a.DoctorID = r.AttendingID
  LEFT JOIN BUILD_FILE..tbCoDoctor c ON c.DoctorID = r.ReaderID
 WHERE r.IDNum = @IDNum AND r.DepartmentID = 'HS'
 ORDER BY r.ResultDate, r.ResultID
