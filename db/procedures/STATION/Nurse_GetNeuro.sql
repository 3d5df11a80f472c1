-- params: @IDNum
-- The neurology examinations of an admission or visit, oldest request first:
-- examination code and name, request date, charge slip, request number, and
-- the section and file number of the tracing (which its print reads).
SELECT r.ExamID AS Code,
       r.Description AS Description,
       r.RequestDate AS [Request Date/Time],
       r.ChargeSlip AS [Charge Slip],
       r.RequestNum AS [Request No.],
       r.SectionID AS Section,
       r.FileNumber AS [File Number]
  FROM STATION..tbDepartmentResult r
 WHERE r.IDNum = @IDNum AND r.DepartmentID = 'NE'
 ORDER BY r.RequestDate, r.ResultID
