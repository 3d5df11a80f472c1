-- params: @IDNum
-- The international mark of the patient of the admission or visit:
-- isInternational 'Y' for a foreign patient.
SELECT m.IsInternational AS isInternational
  FROM PATIENT_DATA..tbMaster m
  JOIN (SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = @IDNum
        UNION ALL
        SELECT HospNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = @IDNum) a ON a.HospNum = m.HospNum
