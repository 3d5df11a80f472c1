-- params: @IDNum
-- The patient's transcription notes with their status, newest first.
SELECT n.TransNum, CONCAT(ISNULL(m.LastName, ''), ', ', ISNULL(m.FirstName, '')) AS PatientName, n.ItemID AS Code,
       n.Description, n.AssessmentNum, n.Amount,
       CASE WHEN n.RecordStatus = 'R' THEN 'REVOKED' WHEN n.RecordStatus = 'X' THEN 'ORDERED BY PHARMACY' ELSE 'PENDING' END AS Status
  FROM STATION..tbNurseTranscriptionNote n
  LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = n.HospNum
 WHERE n.IDNum = @IDNum
 ORDER BY n.TransNum DESC
