-- params: @StationID
-- The station's admissions ready for discharge: not discharged, in a room of
-- the station, with a discharge order whose processing sheet Billing has
-- printed ('P') or forwarded ('Y'). Columns by position: admission number,
-- hospital number, patient's name, order date, billed up to, admission date
-- and time, room, attending doctor's code, notice date.
-- Read from the station's rooms (CROSS JOIN keeps the embedded database to
-- that order), so the poll reads the station's census and no other.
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
  FROM BUILD_FILE..tbCoRoom AS r
  CROSS JOIN PATIENT_DATA..tbPatient AS p
  JOIN STATION..TBNURSEDISCHARGENOTICE AS n ON n.IDNum = p.IDNum
  LEFT OUTER JOIN PATIENT_DATA..tbMaster AS m ON m.HospNum = p.HospNum
 WHERE r.StationID = @StationID
   AND p.RoomID = r.RoomID
   AND p.DcrDate IS NULL
   AND n.RecordStatus IN ('P', 'Y')
 ORDER BY p.AdmDate, p.IDNum
