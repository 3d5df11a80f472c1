-- params: @PatientType, @LastName, @HospNum, @IDNum
-- The station's patients: 'A' the admissions in the station's rooms (still
-- admitted, or discharged within the last three days), 'O' the station's
-- out-patient visits of the last three days. A filter that is not empty keeps
-- the rows whose last name, hospital number or admission number begins with it
-- (typed %, _ and [ are searched as themselves).
-- Columns: HospNum, IDNum, PatientName, AdmDate, DcrDate, BillingDate,
-- CashBasis (1 = cash basis), CashBasisNote.
-- Each part walks only the station's stretch of an index: its rooms' current
-- admissions (CROSS JOIN keeps the embedded database to reading the rooms
-- first), its rooms' recent discharges, its recent visits. The list costs as
-- much as the station's census, however large the hospital's history.
SELECT p.HospNum, p.IDNum,
       CONCAT(m.LastName, ', ', m.FirstName, ' ', m.MiddleName) AS PatientName,
       p.AdmDate, p.DcrDate, p.BillingDate,
       p2.CashBasis, p2.CashBasisNote
  FROM BUILD_FILE..tbCoRoom r
  CROSS JOIN PATIENT_DATA..tbPatient p
  LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum
  LEFT JOIN PATIENT_DATA..tbPatient2 p2 ON p2.IDNum = p.IDNum
 WHERE ISNULL(@PatientType, 'A') = 'A'
   AND r.StationID = 'DR'
   AND p.RoomID = r.RoomID
   AND p.DcrDate IS NULL
   AND (RTRIM(LTRIM(ISNULL(@LastName, ''))) = ''
        OR m.LastName LIKE CONCAT(REPLACE(REPLACE(REPLACE(REPLACE(RTRIM(LTRIM(@LastName)), '\', '\\'),
                                        '%', '\%'), '_', '\_'), '[', '\['), '%') ESCAPE '\')
   AND (RTRIM(LTRIM(ISNULL(@HospNum, ''))) = ''
        OR p.HospNum LIKE CONCAT(REPLACE(REPLACE(REPLACE(REPLACE(RTRIM(LTRIM(@HospNum)), '\', '\\'),
                                        '%', '\%'), '_', '\_'), '[', '\['), '%') ESCAPE '\')
   AND (RTRIM(LTRIM(ISNULL(@IDNum, ''))) = ''
        OR p.IDNum LIKE CONCAT(REPLACE(REPLACE(REPLACE(REPLACE(RTRIM(LTRIM(@IDNum)), '\', '\\'),
                                        '%', '\%'), '_', '\_'), '[', '\['), '%') ESCAPE '\')
UNION ALL
SELECT p.HospNum, p.IDNum,
       CONCAT(m.LastName, ', ', m.FirstName, ' ', m.MiddleName) AS PatientName,
       p.AdmDate, p.DcrDate, p.BillingDate,
       p2.CashBasis, p2.CashBasisNote
  FROM BUILD_FILE..tbCoRoom r
  JOIN PATIENT_DATA..tbPatient p ON p.RoomID = r.RoomID
  LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum
  LEFT JOIN PATIENT_DATA..tbPatient2 p2 ON p2.IDNum = p.IDNum
 WHERE ISNULL(@PatientType, 'A') = 'A'
   AND r.StationID = 'DR'
   AND p.DcrDate >= (SELECT DATEADD(day, -3, GETDATE()))
   AND (RTRIM(LTRIM(ISNULL(@LastName, ''))) = ''
        OR m.LastName LIKE CONCAT(REPLACE(REPLACE(REPLACE(REPLACE(RTRIM(LTRIM(@LastName)), '\', '\\'),
                                        '%', '\%'), '_', '\_'), '[', '\['), '%') ESCAPE '\')
   AND (RTRIM(LTRIM(ISNULL(@HospNum, ''))) = ''
        OR p.HospNum LIKE CONCAT(REPLACE(REPLACE(REPLACE(REPLACE(RTRIM(LTRIM(@HospNum)), '\', '\\'),
                                        '%', '\%'), '_', '\_'), '[', '\['), '%') ESCAPE '\')
   AND (RTRIM(LTRIM(ISNULL(@IDNum, ''))) = ''
        OR p.IDNum LIKE CONCAT(REPLACE(REPLACE(REPLACE(REPLACE(RTRIM(LTRIM(@IDNum)), '\', '\\'),
                                        '%', '\%'), '_', '\_'), '[', '\['), '%') ESCAPE '\')
UNION ALL
SELECT o.HospNum, o.IDNum,
       CONCAT(m.LastName, ', ', m.FirstName, ' ', m.MiddleName) AS PatientName,
       o.AdmDate, o.DcrDate, o.BillingDate,
       CASE WHEN o.RateType = 'A' THEN 1 ELSE 0 END AS CashBasis,
       CASE WHEN o.RateType = 'A' THEN 'OPD CASH REGISTRATION.' END AS CashBasisNote
  FROM PATIENT_DATA..tbOutPatient o
  LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum
 WHERE ISNULL(@PatientType, 'A') = 'O'
   AND o.StationID = 'DR'
   AND o.AdmDate >= (SELECT DATEADD(day, -3, GETDATE()))
   AND (RTRIM(LTRIM(ISNULL(@LastName, ''))) = ''
        OR m.LastName LIKE CONCAT(REPLACE(REPLACE(REPLACE(REPLACE(RTRIM(LTRIM(@LastName)), '\', '\\'),
                                        '%', '\%'), '_', '\_'), '[', '\['), '%') ESCAPE '\')
   AND (RTRIM(LTRIM(ISNULL(@HospNum, ''))) = ''
        OR o.HospNum LIKE CONCAT(REPLACE(REPLACE(REPLACE(REPLACE(RTRIM(LTRIM(@HospNum)), '\', '\\'),
                                        '%', '\%'), '_', '\_'), '[', '\['), '%') ESCAPE '\')
   AND (RTRIM(LTRIM(ISNULL(@IDNum, ''))) = ''
        OR o.IDNum LIKE CONCAT(REPLACE(REPLACE(REPLACE(REPLACE(RTRIM(LTRIM(@IDNum)), '\', '\\'),
                                        '%', '\%'), '_', '\_'), '[', '\['), '%') ESCAPE '\')
 ORDER BY PatientName
