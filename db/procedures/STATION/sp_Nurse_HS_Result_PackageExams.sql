-- params: @IDNum, @RequestNum
-- The examinations of a heart-station package request, in their order:
-- each one's form type and own request number.
SELECT e.FormType, e.RequestNum, e.LineNum
  FROM STATION..tbHSPackageExam e
 WHERE e.IDNum = @IDNum AND e.PackageRequest = @RequestNum
 ORDER BY e.LineNum
