-- params: @IDNum
-- The medicines charged to an admission or out-patient visit, oldest first.
SELECT b.TransDate, b.ItemID, b.Description, b.Quantity, b.RefNum
  FROM BILLING..tbBillDailyBill b
 WHERE b.IDNum = RTRIM(@IDNum) AND b.RevenueID = 'PH'
UNION ALL
SELECT b.TransDate, b.ItemID, b.Description, b.Quantity, b.RefNum
  FROM BILLING..tbBillOPDailyOut b
 WHERE b.IDNum = RTRIM(@IDNum) AND b.RevenueID = 'PH'
 ORDER BY 1
