-- params: @IDNum, @CreditMemoNum
-- The stock-card lines of a credit memo of the patient, for its slip.
SELECT ItemID, Quantity, Amount, RefNum, CreditMemoNum, ISNULL(UserID, '') AS DispenserName, ISNULL(UserID, '') AS Encoder
  FROM INVENTORY..tbInvStockCard
 WHERE IDNum = @IDNum AND CreditMemoNum = @CreditMemoNum
 ORDER BY SequenceNumber
