-- params: @IDNum, @RevenueID, @ItemID, @Amount, @SupervisorCode, @Quantity, @RequestNum, @Remarks
-- Notes the supervisor who let a request through below the cash-basis rule.
INSERT INTO STATION..tbBillAdjustInfo
    (IDNum, RevenueID, ItemID, Amount, SupervisorCode, Quantity, RequestNum, Remarks, TransDate)
VALUES (@IDNum, @RevenueID, @ItemID, @Amount, @SupervisorCode, @Quantity, @RequestNum, @Remarks, GETDATE())
