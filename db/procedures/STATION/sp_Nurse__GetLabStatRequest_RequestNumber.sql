-- params: @SendID
-- The laboratory lines of one send, in the order they were sent: Stat,
-- SectionID, ExamID, SpecimenID, RequestNum.
SELECT ISNULL(Stat, '') AS Stat, ISNULL(SectionID, '') AS SectionID, ISNULL(ExamID, '') AS ExamID,
       ISNULL(SpecimenID, '') AS SpecimenID, ISNULL(RequestNum, '') AS RequestNum
  FROM STATION..tbNurse_StatRequest
 WHERE SendID = @SendID
 ORDER BY RowID
