-- params: @IDNum
-- Every laboratory result line of an admission or visit, grouped by section
-- and, within a section, by examination line (a profile's lines each count
-- as an examination), oldest result first: Section, Exam, NormalValue,
-- Resultdate, Result and the examination's code LabExamID (sections by name,
-- blanks around it aside).
SELECT r.Section AS Section,
       ISNULL(r.Parameter, r.Exam) AS Exam,
       r.NormalValue AS NormalValue,
       r.ResultDate AS Resultdate,
       r.Result AS Result,
       r.LabExamID AS LabExamID
  FROM LABORATORY..tbLabResult r
 WHERE r.IDNum = @IDNum
 ORDER BY LTRIM(RTRIM(r.Section)), r.LabExamID, r.LineNum, r.ResultDate, r.ResultID
