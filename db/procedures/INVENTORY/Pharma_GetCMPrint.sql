-- params: @IDNum, @CreditMemoNum
-- The stock-card lines of a credit memo of the patient, for its slip.
SELECT ItemID, Quantity, Amount, RefNum, CreditMemoNum
  FROM INVENTORY..tbInvStockCard
 WHERE IDNum = @IDNum AND CreditMemoNum = @CreditMemoNum
 ORDER BY SequenceNumber
