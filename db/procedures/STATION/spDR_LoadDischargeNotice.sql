-- params:
-- The discharge notices of admissions not yet discharged (orders sent to
-- Billing: 'F', 'P' or 'Y'), oldest first, with the station's clearance
-- date (Null while not cleared).
SELECT n.PatientName, p.RoomID, n.IDNum, n.DischargeNurse, n.Noticedate,
       (SELECT MAX(c.ClearDate) FROM STATION..tbNurseDepartmentClearance AS c
         WHERE c.IDNum = n.IDNum AND c.RevenueID = 'DR' AND c.ClearDate IS NOT NULL AND c.ClearDate <> '') AS ClearDate
  FROM PATIENT_DATA..tbPatient AS p
  JOIN STATION..TBNURSEDISCHARGENOTICE AS n ON n.IDNum = p.IDNum
 WHERE p.DcrDate IS NULL
   AND ISNULL(n.RecordStatus, '') IN ('F', 'P', 'Y')
 ORDER BY n.Noticedate, n.IDNum
