-- params: @IDNum
-- One row when the patient of the admission or visit is a senior citizen: an
-- OSCA id on the master file, or sixty years of age on the day of admission.
SELECT m.HospNum
  FROM PATIENT_DATA..tbMaster m
  JOIN (SELECT HospNum, AdmDate FROM PATIENT_DATA..tbPatient WHERE IDNum = @IDNum
        UNION ALL
        SELECT HospNum, AdmDate FROM PATIENT_DATA..tbOutPatient WHERE IDNum = @IDNum) a ON a.HospNum = m.HospNum
 WHERE ISNULL(m.SeniorCitizenID, '') <> ''
    OR (m.BirthDate IS NOT NULL AND DATEADD(year, 60, m.BirthDate) <= ISNULL(a.AdmDate, GETDATE()))
