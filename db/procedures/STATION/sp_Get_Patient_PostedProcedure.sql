-- params: @HospNum, @StationID, @Mode
-- The procedures a station posted to a patient (bill lines of its revenue
-- whose item is a procedure of its catalogue), newest first, for the patient
-- index. Columns by position: 0 admission or visit number, 1 date posted,
-- 2 reference number, 3 procedure code, 4 procedure name, 5 when the record
-- was made, 6 the number of the record made for the posting ("0" when none).
-- @Mode '0' or missing: delivery records; '1': operating charts (the latest
-- chart of the posting's admission, reference number and procedure).
SELECT b.IDNum AS IDNum,
       CONCAT(CONVERT(varchar(10), b.TransDate, 101), ' ', CONVERT(varchar(8), b.TransDate, 108)) AS [Date Posted],
       b.RefNum AS RefNum,
       b.ItemID AS ProcedureID,
       ISNULL(r.OtherRevenue, b.Description) AS ProcedureName,
       CASE WHEN ISNULL(@Mode, '0') = '0' AND d.DeliveryNum IS NOT NULL
            THEN CONCAT(CONVERT(varchar(10), d.TransDate, 101), ' ', CONVERT(varchar(8), d.TransDate, 108))
            WHEN ISNULL(@Mode, '0') <> '0' AND c.OPERATINGNUM IS NOT NULL
            THEN CONCAT(CONVERT(varchar(10), c.TRANSDATE, 101), ' ', CONVERT(varchar(8), c.TRANSDATE, 108))
            ELSE '' END AS [Date Recorded],
       CASE WHEN ISNULL(@Mode, '0') = '0' THEN CONCAT(ISNULL(d.DeliveryNum, 0), '')
            ELSE CONCAT(ISNULL(c.OPERATINGNUM, 0), '') END AS RecordNum
  FROM (SELECT IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, BillID, 'I' AS Kind
          FROM BILLING..tbBillDailyBill
         WHERE HospNum = @HospNum AND RevenueID = @StationID
        UNION ALL
        SELECT IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, BillID, 'O' AS Kind
          FROM BILLING..tbBillOPDailyOut
         WHERE HospNum = @HospNum AND RevenueID = @StationID) AS b
  JOIN BUILD_FILE..tbCoOtherRevenue AS r
       ON r.OtherSectionID = b.RevenueID AND r.OtherRevenueID = b.ItemID AND r.SectionID = 'PRC'
  LEFT OUTER JOIN STATION..tbDRMasterFile AS d
       ON d.DeliveryNum = (SELECT MAX(m.DeliveryNum) FROM STATION..tbDRMasterFile AS m
                            WHERE m.IDNum = b.IDNum AND m.RefNum = b.RefNum AND m.ProcedureID = b.ItemID)
  LEFT OUTER JOIN STATION..tbDRChart AS c
       ON c.OPERATINGNUM = (SELECT MAX(o.OPERATINGNUM) FROM STATION..tbDRChart AS o
                             WHERE o.IDNUM = b.IDNum AND o.REFNUM = b.RefNum AND o.ProcedureID = b.ItemID)
 ORDER BY b.TransDate DESC, b.Kind, b.BillID
