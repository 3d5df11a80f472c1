-- params: @IDNum, @ItemID, @ChargeSlip, @RevenueID
-- The amount still standing for an item of a slip: its bill lines and stock
-- card lines, cancellations and reversals included. No row: nothing known.
SELECT SUM(x.Amount) AS Amount
  FROM (SELECT Amount FROM BILLING..tbBillDailyBill
         WHERE IDNum = @IDNum AND ItemID = @ItemID AND RefNum = @ChargeSlip AND ISNULL(Status, '') <> 'R'
        UNION ALL
        SELECT Amount FROM BILLING..tbBillOPDailyOut
         WHERE IDNum = @IDNum AND ItemID = @ItemID AND RefNum = @ChargeSlip AND ISNULL(Status, '') <> 'R'
        UNION ALL
        SELECT Amount FROM INVENTORY..tbInvStockCard
         WHERE IDNum = @IDNum AND ItemID = @ItemID AND RefNum = @ChargeSlip AND ISNULL(Status, '') <> 'R') AS x
HAVING COUNT(*) > 0
