-- params: @ProfileID
-- The member exams of a laboratory profile: ExamID, ExamName, ProfileID,
-- ProfileName. No row when the exam is not a profile.
SELECT p.LabExamID AS ExamID, e.Description AS ExamName, p.ProfileID, pe.Description AS ProfileName
  FROM BUILD_FILE..tbCoLabProfile p
  LEFT JOIN BUILD_FILE..tbCoLabExam e ON e.LabExamID = p.LabExamID
  LEFT JOIN BUILD_FILE..tbCoLabExam pe ON pe.LabExamID = p.ProfileID
 WHERE p.ProfileID = @ProfileID
 ORDER BY p.SortOrder, p.LabExamID
