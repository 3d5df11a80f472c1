-- params: @HospNum
-- The ultrasound examinations of a patient over all her stays, latest first:
-- request number, examination, request and result dates, the stay, the
-- radiologist, the examination's code and the interpretation (eighth).
SELECT x.RequestNum AS [Request No.],
       x.Description AS [Examination],
       x.RequestDate AS [Request Date],
       x.ResultDate AS [Result Date],
       x.IDNum AS [Adm. No.],
       CASE WHEN d.DoctorID IS NULL THEN x.Radiologist ELSE CONCAT(d.LastName, ', ', d.FirstName) END AS Radiologist,
       x.ExamID AS [Exam Code],
       x.Interpretation AS Interpretation
  FROM RADIOLOGY..tbUlResult x
  LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = x.RadiologistID
 WHERE x.HospNum = @HospNum
 ORDER BY x.ExamDate DESC, x.RequestNum
