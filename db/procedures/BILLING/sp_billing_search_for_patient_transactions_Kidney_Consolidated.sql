-- params: @HospNum, @IDNum
-- The transactions of an out-patient visit's bill with the revenue's
-- debit/credit and ledger group: the visit's bill and the stock items the
-- stations charged (less what came back on credit memos), the lines the
-- statement of account totals.
SELECT b.RevenueID, b.ItemID, b.Description, b.RefNum, b.TransDate, b.Amount,
       r.DRCR AS DrCr, r.LGRP
  FROM (SELECT BillID AS Line, 0 AS Part, RevenueID, ItemID, Description, RefNum, TransDate, Amount
          FROM BILLING..tbBillOPDailyOut
         WHERE IDNum = @IDNum
        UNION ALL
        SELECT s.SequenceNumber, 1, s.RevenueID, s.ItemID, '', s.RefNum, s.TransDate, s.Amount
          FROM INVENTORY..tbInvStockCard AS s
         WHERE s.IDNum = @IDNum AND s.StationID <> ''
           AND ISNULL(s.CreditMemoNum, '') = '' AND ISNULL(s.Status, '') <> 'R'
        UNION ALL
        SELECT s.SequenceNumber, 1, s.RevenueID, s.ItemID, '', s.CreditMemoNum, s.TransDate, -ABS(s.Amount)
          FROM INVENTORY..tbInvStockCard AS s
         WHERE s.IDNum = @IDNum AND ISNULL(s.CreditMemoNum, '') <> ''
           AND EXISTS (SELECT i.SequenceNumber FROM INVENTORY..tbInvStockCard AS i
                        WHERE i.IDNum = s.IDNum AND i.ItemID = s.ItemID AND i.RefNum = s.RefNum
                          AND ISNULL(i.CreditMemoNum, '') = '' AND i.StationID <> '')) AS b
  LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = b.RevenueID
 ORDER BY b.Part, b.Line
