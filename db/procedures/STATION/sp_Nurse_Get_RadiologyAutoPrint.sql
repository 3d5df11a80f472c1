-- params: @StationID, @Kind
-- The station's radiology results of one section (1 X-ray, 2 CT scan, 3
-- ultrasound) waiting to be printed: processed ('X') and read requests, not
-- printed yet. Columns by position: patient's name, examination, result date
-- and time, request date, request number, admission or visit number,
-- hospital number, room, sex, age, the request's remarks, civil status,
-- attending doctor, reading doctor.
SELECT CONCAT(ISNULL(m.LastName, ''), ', ', ISNULL(m.FirstName, ''), ' ', ISNULL(m.MiddleName, '')) AS [Patient Name],
       r.Description AS [Examination],
       ISNULL(r.ResultDate, c.ResultDate) AS [Result Date],
       c.RequestDate AS [Request Date],
       c.RequestNum AS [Request No.],
       c.IDNum AS [Adm. No.],
       c.HospNum AS [Hosp. No.],
       CASE WHEN p.IDNum IS NULL THEN 'OPD' ELSE p.RoomID END AS [Room],
       m.Sex AS [Sex],
       CASE WHEN m.BirthDate IS NULL THEN ISNULL(p.Age, o.Age) ELSE CONCAT(DATEDIFF(year, m.BirthDate, GETDATE()), '') END AS [Age],
       ISNULL(c.Remarks, '') AS [Remarks],
       m.CivilStatus AS [Civil Status],
       CASE WHEN a.DoctorID IS NULL THEN '' ELSE CONCAT(a.LastName, ', ', a.FirstName, ' ', ISNULL(a.MiddleName, '')) END AS [Attending Doctor],
       CASE WHEN d.DoctorID IS NULL THEN ISNULL(r.Radiologist, '') ELSE CONCAT(d.LastName, ', ', d.FirstName, ' ', ISNULL(d.MiddleName, '')) END AS [Result By]
  FROM STATION..tbNurseCommunicationFile AS c
 INNER JOIN (SELECT RequestNum, Description, ResultDate, Radiologist, RadiologistID, 1 AS Kind FROM RADIOLOGY..tbXRResult
             UNION ALL
             SELECT RequestNum, Description, ResultDate, Radiologist, RadiologistID, 2 AS Kind FROM RADIOLOGY..tbCTResult
             UNION ALL
             SELECT RequestNum, Description, ResultDate, Radiologist, RadiologistID, 3 AS Kind FROM RADIOLOGY..tbUlResult) AS r
    ON r.RequestNum = c.RequestNum AND r.Kind = @Kind
  LEFT OUTER JOIN PATIENT_DATA..tbMaster AS m ON m.HospNum = c.HospNum
  LEFT OUTER JOIN PATIENT_DATA..tbPatient AS p ON p.IDNum = c.IDNum
  LEFT OUTER JOIN PATIENT_DATA..tbOutPatient AS o ON o.IDNum = c.IDNum
  LEFT OUTER JOIN BUILD_FILE..tbCoDoctor AS a ON a.DoctorID = ISNULL(p.AttendingDr1, o.Doctor1)
  LEFT OUTER JOIN BUILD_FILE..tbCoDoctor AS d ON d.DoctorID = r.RadiologistID
 WHERE c.StationID = @StationID
   AND c.RecordStatus = 'X'
   AND c.PrintedDate IS NULL
   AND c.ResultDate IS NOT NULL
 ORDER BY c.ResultDate, c.RequestNum
