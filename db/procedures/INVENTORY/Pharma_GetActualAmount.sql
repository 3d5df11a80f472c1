-- params: @ChargeSlip, @ItemID
-- The unit amount an item was issued at on a charge slip.
SELECT TOP 1 CASE WHEN Quantity <> 0 THEN Amount / Quantity ELSE Amount END AS Amount
  FROM INVENTORY..tbInvStockCard
 WHERE RefNum = @ChargeSlip AND ItemID = @ItemID AND Quantity > 0 AND ISNULL(CreditMemoNum, '') = ''
 ORDER BY SequenceNumber
