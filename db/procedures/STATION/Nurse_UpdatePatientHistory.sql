-- params: @IDNum, @DietID, @ADMDiagnosis, @ChiefComplaint
-- Completes an admission's record: its diet (an empty code keeps the diet
-- it has), its admitting diagnosis and its chief complaints.
INSERT INTO PATIENT_DATA..tbPatient2 (IDNum)
SELECT RTRIM(@IDNum)
 WHERE ISNULL(@DietID, '') <> ''
   AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient2 WHERE IDNum = @IDNum);

UPDATE PATIENT_DATA..tbPatient2
   SET DietID = @DietID
 WHERE IDNum = @IDNum AND ISNULL(@DietID, '') <> '';

INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum)
SELECT RTRIM(@IDNum)
 WHERE EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient WHERE IDNum = @IDNum)
   AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = @IDNum);

UPDATE PATIENT_DATA..tbPatientHistory
   SET ADMDiagnosis = @ADMDiagnosis, ChiefComplaint = @ChiefComplaint
 WHERE IDNum = @IDNum
