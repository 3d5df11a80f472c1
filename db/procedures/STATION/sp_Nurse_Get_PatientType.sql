-- params: @IDNum, @PatientType
-- The classification of the admission ('I') or visit (otherwise): isSpecial
-- 0 regular, 1 or 9 special (priced from rate F). No row when the patient is
-- not found; a patient without a class is regular.
SELECT ISNULL(c.isSpecial, 0) AS isSpecial, v.PatientClassID
  FROM (SELECT IDNum, PatientClassID FROM PATIENT_DATA..tbPatient WHERE IDNum = @IDNum AND @PatientType = 'I'
        UNION ALL
        SELECT IDNum, PatientClassID FROM PATIENT_DATA..tbOutPatient WHERE IDNum = @IDNum AND @PatientType <> 'I') v
  LEFT JOIN BUILD_FILE..tbCoPatientClass c ON c.PatientClassID = v.PatientClassID
