-- params: @IDNum
-- The rehabilitation-medicine results of an admission or visit, oldest
-- first: reference and request numbers, examination, result date, and the
-- result with its initial evaluation and endorsement.
SELECT r.ReferenceNum AS [REF. NO],
       r.RequestNum AS [REQ. NO],
       r.Description AS [EXAM. NAME],
       r.ResultDate AS [RESULT DATE],
       r.Result AS Result,
       r.InitialEvaluation AS INITIALEVALUATION,
       r.Endorsement AS Endorsement
  FROM STATION..tbDepartmentResult r
 WHERE r.IDNum = @IDNum AND r.DepartmentID = 'PT'
 ORDER BY r.ResultDate, r.ResultID
