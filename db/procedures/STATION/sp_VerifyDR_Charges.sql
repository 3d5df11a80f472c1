-- params: @IDNum, @ItemID, @ChargeSlip, @RevenueID
-- The amount still standing for an item of a slip: what was charged, less
-- what was cancelled or reversed, less what came back on credit memos (a
-- return's stock-card line, or a return the station told the supplying
-- department of that no stock-card line carries yet). Of a medicine or
-- supply nothing stands once none of its quantity does, whatever centavo a
-- return's rounded unit amount left. No row: nothing known.
SELECT CASE WHEN SUM(x.Stock) > 0 AND SUM(x.Quantity) <= 0 THEN 0 ELSE SUM(x.Amount) END AS Amount
  FROM (SELECT Amount, Quantity, 0 AS Stock FROM BILLING..tbBillDailyBill
         WHERE IDNum = @IDNum AND ItemID = @ItemID AND RefNum = @ChargeSlip AND ISNULL(Status, '') <> 'R'
        UNION ALL
        SELECT Amount, Quantity, 0 FROM BILLING..tbBillOPDailyOut
         WHERE IDNum = @IDNum AND ItemID = @ItemID AND RefNum = @ChargeSlip AND ISNULL(Status, '') <> 'R'
        UNION ALL
        SELECT CASE WHEN ISNULL(CreditMemoNum, '') = '' THEN Amount ELSE -ABS(Amount) END,
               CASE WHEN ISNULL(CreditMemoNum, '') = '' THEN Quantity ELSE -ABS(Quantity) END, 1
          FROM INVENTORY..tbInvStockCard
         WHERE IDNum = @IDNum AND ItemID = @ItemID AND RefNum = @ChargeSlip AND ISNULL(Status, '') <> 'R'
        UNION ALL
        SELECT -ABS(f.Amount), -ABS(f.QtyReturned), 1 FROM STATION..tbNurseCreditMemoFile f
         WHERE f.IDNum = @IDNum AND f.ItemID = @ItemID AND f.ChargeSlip = @ChargeSlip
           AND NOT EXISTS (SELECT c.SequenceNumber FROM INVENTORY..tbInvStockCard c
                            WHERE c.CreditMemoNum = f.CreditMemoNum AND c.ItemID = f.ItemID)) AS x
HAVING COUNT(*) > 0
