-- params: @IDNum
-- The nuclear-medicine results of an admission or visit, oldest first:
-- transaction (request) number, examination, request and result dates, the
-- reading doctor's last, first and middle names and the interpretation.
SELECT r.RequestNum AS [TRANS. NO.],
       r.Description AS [EXAM. NAME],
       r.RequestDate AS [TRANS. DATE],
       r.ResultDate AS [RESULT DATE],
       d.LastName AS [DR. LASTNAME],
       d.FirstName AS [DR. FIRSTNAME],
       d.MiddleName AS [Dr. MiddleName],
       r.Interpretation AS Interpretation
  FROM STATION..tbDepartmentResult r
  LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = r.ReaderID
 WHERE r.IDNum = @IDNum AND r.DepartmentID = 'NU'
 ORDER BY r.ResultDate, r.ResultID
