-- params: @LabExamID
-- The specimens a laboratory exam takes: Code, Description.
SELECT s.SpecimenID AS Code, s.Description
  FROM BUILD_FILE..tbCoLabSpecimenExam x
  JOIN BUILD_FILE..tbCoLabSpecimen s ON s.SpecimenID = x.SpecimenID
 WHERE x.LabExamID = @LabExamID
 ORDER BY s.SpecimenID
