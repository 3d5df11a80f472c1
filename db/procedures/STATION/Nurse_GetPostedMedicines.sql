-- params: @IDNum
-- The medicines issued to an admission or out-patient visit, whoever issued
-- them (the stock card; no medicine is a bill line), oldest first.
SELECT s.TransDate, s.ItemID, m.Description, s.Quantity, s.RefNum
  FROM INVENTORY..tbInvStockCard s
  LEFT JOIN INVENTORY..tbInvMaster m ON m.ItemID = s.ItemID
  JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = s.RevenueID
 WHERE s.IDNum = RTRIM(@IDNum) AND r.LGRP = 'P' AND ISNULL(s.CreditMemoNum, '') = ''
 ORDER BY 1
