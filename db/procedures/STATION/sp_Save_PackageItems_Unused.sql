-- params: @IDNum, @LocationID, @ResultCode, @ItemID, @Description, @Quantity, @Amount, @UserID, @ChargeSlip
-- One unused item of a charged package.
INSERT INTO STATION..tbDRPackageItemsUnused
    (IDNum, LocationID, ResultCode, ItemID, Description, Quantity, Amount, UserID, ChargeSlip, TransDate)
VALUES (@IDNum, @LocationID, @ResultCode, @ItemID, @Description, @Quantity, @Amount, @UserID, @ChargeSlip, GETDATE())
