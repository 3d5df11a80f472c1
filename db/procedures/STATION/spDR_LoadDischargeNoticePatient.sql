-- params: @IDNum
-- One discharge notice with its patient and the station's clearance.
SELECT m.LastName, m.FirstName, m.MiddleName, p.HospNum, n.IDNum, p.AdmDate,
       CASE WHEN d.DoctorID IS NULL THEN '' ELSE CONCAT(d.LastName, ', ', d.FirstName) END AS Doctor,
       p.RoomID, n.Noticedate, n.OrderedDate, n.DischargeNurse, n.Remarks,
       c.ClearBy AS UserID, c.ClearDate, c.Remarks AS ClearRemarks
  FROM STATION..TBNURSEDISCHARGENOTICE AS n
  LEFT JOIN PATIENT_DATA..tbPatient AS p ON p.IDNum = n.IDNum
  LEFT JOIN PATIENT_DATA..tbMaster AS m ON m.HospNum = p.HospNum
  LEFT JOIN BUILD_FILE..tbCoDoctor AS d ON d.DoctorID = p.AttendingDr1
  LEFT JOIN STATION..tbNurseDepartmentClearance AS c
         ON c.IDNum = n.IDNum AND c.RevenueID = 'DR' AND c.ClearDate IS NOT NULL AND c.ClearDate <> ''
 WHERE n.IDNum = @IDNum
 ORDER BY n.NoticeID DESC
