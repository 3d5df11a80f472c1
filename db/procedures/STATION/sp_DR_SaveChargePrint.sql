-- params: @ItemID, @Amount, @Quantity, @RevenueID, @Description, @ChargeSlip
-- One stock item of a charge slip for its printing.
INSERT INTO STATION..tbDRChargePrint (ChargeSlip, ItemID, Amount, Quantity, RevenueID, Description)
VALUES (@ChargeSlip, @ItemID, @Amount, @Quantity, @RevenueID, @Description)
