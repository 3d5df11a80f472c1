-- params: @StationID
-- The station's laboratory results waiting to be printed: requests the
-- laboratory processed ('X') and resulted, with released lines, not printed
-- yet. Columns by position: patient's name, examination, result date and
-- time, charge slip (CS) number, request number, admission or visit number.
SELECT CONCAT(ISNULL(m.LastName, ''), ', ', ISNULL(m.FirstName, ''), ' ', ISNULL(m.MiddleName, '')) AS [Patient Name],
       c.Description AS [Examination],
       c.ResultDate AS [Result Date],
       ISNULL(c.ReferenceNum, '') AS [CS Number],
       c.RequestNum AS [Request No.],
       c.IDNum AS [Adm. No.]
  FROM STATION..tbNurseCommunicationFile AS c
  LEFT OUTER JOIN PATIENT_DATA..tbMaster AS m ON m.HospNum = c.HospNum
 WHERE c.StationID = @StationID
   AND c.RecordStatus = 'X'
   AND c.PrintedDate IS NULL
   AND c.ResultDate IS NOT NULL
   AND c.RevenueID = 'LB'
   AND EXISTS (SELECT 1 FROM LABORATORY..tbLabResult AS r WHERE r.RequestNum = c.RequestNum)
 ORDER BY c.ResultDate, c.RequestNum
