-- params: @IDNum, @RevenueID, @ItemID, @SupervisorCode, @ChargeSlip, @Remarks, @OldPrice, @NewPrice, @UserID
-- A unit price a supervisor allowed below its floor.
INSERT INTO STATION..tbDRSupervisorTransaction
    (IDNum, RevenueID, ItemID, SupervisorCode, ChargeSlip, Remarks, OldPrice, NewPrice, UserID, TransDate)
VALUES (@IDNum, @RevenueID, @ItemID, @SupervisorCode, @ChargeSlip, @Remarks, @OldPrice, @NewPrice, @UserID, GETDATE())
