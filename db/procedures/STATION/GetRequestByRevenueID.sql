-- params: @RevenueID, @IDNum, @Mode, @RequestNum
-- The patient's requests to one department. @Mode 1: one row per send (the
-- lines one nurse sent at one time), newest first: when, who, how many
-- items, and the send's first request number. @Mode 0: the lines of the send
-- that holds @RequestNum: code, description, dosage, quantity, remarks.
-- Revoked requests are left out. Callers read the columns by position.
SELECT x.Col1, x.Col2, x.Col3, x.Col4, x.Col5
  FROM (SELECT CONCAT(CONVERT(varchar(10), c.RequestDate, 101), ' ', CONVERT(varchar(8), c.RequestDate, 108)) AS Col1,
               ISNULL(MAX(CONCAT(RTRIM(e.LastName), ', ', RTRIM(e.FirstName))), c.UserID) AS Col2,
               COUNT(*) AS Col3,
               MIN(c.RequestNum) AS Col4,
               '' AS Col5,
               CONVERT(varchar(23), c.RequestDate, 121) AS SortKey
          FROM STATION..tbNurseCommunicationFile AS c
          LEFT JOIN PASSWORD..tbPasswordMain AS e ON e.EmployeeID = c.UserID
         WHERE @Mode = 1 AND c.IDNum = @IDNum AND c.RevenueID = @RevenueID AND ISNULL(c.RecordStatus, '') <> 'R'
         GROUP BY c.RequestDate, c.UserID
        UNION ALL
        SELECT c.ItemID, c.Description, ISNULL(c.Dosage, ''), c.Quantity, ISNULL(c.Remarks, ''), c.RequestNum
          FROM STATION..tbNurseCommunicationFile AS s
         INNER JOIN STATION..tbNurseCommunicationFile AS c
            ON c.IDNum = s.IDNum AND c.RevenueID = s.RevenueID AND c.RequestDate = s.RequestDate AND c.UserID = s.UserID
         WHERE @Mode = 0 AND s.RequestNum = @RequestNum AND s.IDNum = @IDNum AND s.RevenueID = @RevenueID
           AND ISNULL(c.RecordStatus, '') <> 'R') AS x
 ORDER BY CASE WHEN @Mode = 1 THEN x.SortKey END DESC, x.SortKey
