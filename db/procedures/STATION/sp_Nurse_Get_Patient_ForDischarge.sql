-- params: @StationID
-- The station's admissions ready for discharge: not discharged, in a room of
-- the station, with a discharge order whose processing sheet Billing has
-- printed ('P') or forwarded ('Y'). Columns by position: admission number,
-- hospital number, patient's name, order date, billed up to, admission date
-- and time, room, attending doctor's code, notice date.
SELECT p.IDNum AS [Adm. No.],
       p.HospNum AS [Hosp. No.],
       CASE WHEN m.HospNum IS NULL THEN n.PatientName
            ELSE CONCAT(m.LastName, ', ', m.FirstName, ' ', ISNULL(m.MiddleName, '')) END AS [Patient Name],
       n.OrderedDate AS [Ordered],
       n.BillUpTo AS [Bill Up To],
       p.AdmDate AS [Admission Date],
       p.RoomID AS [Room],
       p.AttendingDr1 AS [Doctor],
       n.Noticedate AS [Notice Date]
  FROM STATION..TBNURSEDISCHARGENOTICE AS n
  JOIN PATIENT_DATA..tbPatient AS p ON p.IDNum = n.IDNum
  JOIN BUILD_FILE..tbCoRoom AS r ON r.RoomID = p.RoomID
  LEFT OUTER JOIN PATIENT_DATA..tbMaster AS m ON m.HospNum = p.HospNum
 WHERE n.RecordStatus IN ('P', 'Y')
   AND p.DcrDate IS NULL
   AND r.StationID = @StationID
 ORDER BY p.AdmDate, p.IDNum
