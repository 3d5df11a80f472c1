-- params: @IDNum, @RevenueID, @ItemID, @Amount, @SupervisorCode, @Quantity, @RefNum, @Remarks
-- One bill adjustment (a credit is negative).
INSERT INTO BILLING..tbBillAdjustInfo (IDNum, RevenueID, ItemID, Amount, SupervisorCode, Quantity, RefNum, Remarks, TransDate)
VALUES (@IDNum, @RevenueID, @ItemID, @Amount, @SupervisorCode, @Quantity, @RefNum, @Remarks, GETDATE())
