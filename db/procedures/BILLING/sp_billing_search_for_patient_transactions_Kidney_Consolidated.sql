-- params: @HospNum, @IDNum
-- The transactions of an out-patient visit's bill with the revenue's
-- debit/credit and ledger group.
SELECT b.RevenueID, b.ItemID, b.Description, b.RefNum, b.TransDate, b.Amount,
       r.DRCR AS DrCr, r.LGRP
  FROM BILLING..tbBillOPDailyOut b
  LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = b.RevenueID
 WHERE b.IDNum = @IDNum
 ORDER BY b.BillID
