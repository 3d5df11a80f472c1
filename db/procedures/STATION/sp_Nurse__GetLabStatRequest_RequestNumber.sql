-- params: @IDNum, @UserID, @ReferenceNum, @SendID
-- The laboratory lines of one send, in the order they were sent: Stat,
-- SectionID, ExamID, SpecimenID, RequestNum. The send id alone selects them;
-- the patient, user and reference number are what the station passes besides.
SELECT ISNULL(Stat, '') AS Stat, ISNULL(SectionID, '') AS SectionID, ISNULL(ExamID, '') AS ExamID,
       ISNULL(SpecimenID, '') AS SpecimenID, ISNULL(RequestNum, '') AS RequestNum
  FROM STATION..tbNurse_StatRequest
 WHERE SendID = @SendID
 ORDER BY RowID
