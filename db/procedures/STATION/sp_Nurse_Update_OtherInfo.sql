-- params: @IDNum, @TransplantID, @DialysisID, @PatientType
-- Stores the transplant and dialysis tags of an admission.
UPDATE PATIENT_DATA..tbPatient2
   SET TransplantID = @TransplantID, DialysisID = @DialysisID
 WHERE IDNum = @IDNum;
INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, TransplantID, DialysisID)
SELECT @IDNum, @TransplantID, @DialysisID
 WHERE NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient2 WHERE IDNum = @IDNum)
