-- params: @HospNum, @IDNum, @RevenueID, @ItemID, @QtyIssued, @QtyReturned, @Amount, @ChargeSlip, @CreditMemoNum, @Remarks, @UserID, @StationID
-- Tells the supplying department of one returned line of a credit memo.
INSERT INTO STATION..tbNurseCreditMemoFile
    (HospNum, IDNum, RevenueID, ItemID, QtyIssued, QtyReturned, Amount, ChargeSlip, CreditMemoNum, Remarks, UserID,
     StationID, TransDate)
VALUES (@HospNum, @IDNum, @RevenueID, @ItemID, @QtyIssued, @QtyReturned, @Amount, @ChargeSlip, @CreditMemoNum,
        @Remarks, @UserID, @StationID, GETDATE())
