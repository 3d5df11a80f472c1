-- params:
-- The mothers in labor: each mother's current, not revoked labor row that
-- has no end yet, the longest in labor first. Columns by position: patient's
-- name, start of labor, time in labor, user who entered the row, date of the
-- entry, admission number.
-- A mother without a master row shows her admission number, a user without an
-- employee row his code (CONCAT never yields NULL, so ISNULL cannot stand in).
SELECT CASE WHEN m.HospNum IS NULL THEN l.IDNUM
            ELSE CONCAT(m.LastName, ', ', m.FirstName, ' ', ISNULL(m.MiddleName, '')) END AS Patient,
       CONCAT(CONVERT(varchar(10), l.STARTEDLABOR, 101), ' ', CONVERT(varchar(8), l.STARTEDLABOR, 108)) AS [Start Labor],
       CONCAT(DATEDIFF(minute, l.STARTEDLABOR, GETDATE()) / 60, ' hr(s) ',
              DATEDIFF(minute, l.STARTEDLABOR, GETDATE()) % 60, ' min(s)') AS [Laboring for],
       CASE WHEN e.EmployeeID IS NULL THEN l.USERID ELSE CONCAT(e.LastName, ', ', e.FirstName) END AS [Entered By],
       CONCAT(CONVERT(varchar(10), l.TRANSDATE, 101), ' ', CONVERT(varchar(8), l.TRANSDATE, 108)) AS [Transaction Date],
       l.IDNUM AS IDNum
  FROM STATION..TBMOTHERLABOR AS l
  LEFT OUTER JOIN PATIENT_DATA..tbPatient AS p ON p.IDNum = l.IDNUM
  LEFT OUTER JOIN PATIENT_DATA..tbOutPatient AS o ON o.IDNum = l.IDNUM
  LEFT OUTER JOIN PATIENT_DATA..tbMaster AS m ON m.HospNum = ISNULL(p.HospNum, o.HospNum)
  LEFT OUTER JOIN PASSWORD..tbPasswordMain AS e ON e.EmployeeID = l.USERID
 WHERE l.ENDLABOR IS NULL
   AND ISNULL(l.PREVIOUS, 0) = 0
   AND l.IDNUM NOT LIKE 'X%'
 ORDER BY l.STARTEDLABOR, l.LaborID
