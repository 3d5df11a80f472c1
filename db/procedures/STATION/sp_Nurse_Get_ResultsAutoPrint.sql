-- params: @StationID
-- The station's verified results waiting to be printed; the main window's
-- results alert polls it every few seconds and shows its button while a row
-- comes back. A result is verified once the laboratory has released its lines
-- for a request of the station that the laboratory processed ('X') and gave
-- a result date (a radiology request once its reading is there), until it
-- was printed. Columns by position, as the verified-results window lists
-- laboratory items: patient's name, examination, result date and time, charge
-- slip (CS) number, request number, admission or visit number.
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
   AND (EXISTS (SELECT 1 FROM LABORATORY..tbLabResult AS r WHERE r.RequestNum = c.RequestNum)
        OR EXISTS (SELECT 1 FROM RADIOLOGY..tbXRResult AS x WHERE x.RequestNum = c.RequestNum)
        OR EXISTS (SELECT 1 FROM RADIOLOGY..tbCTResult AS t WHERE t.RequestNum = c.RequestNum)
        OR EXISTS (SELECT 1 FROM RADIOLOGY..tbUlResult AS u WHERE u.RequestNum = c.RequestNum))
 ORDER BY c.ResultDate, c.RequestNum
