-- params: @IDNum, @ChargeSlip, @ItemID, @InitialReading, @LastReading, @Quantity, @Amount, @TankNumber, @UserID, @StationID
-- The readings and tank of oxygen charged by PSI reading.
INSERT INTO STATION..tbDROxygenMonitoring
    (IDNum, ChargeSlip, ItemID, InitialReading, LastReading, Quantity, Amount, TankNumber, UserID, StationID, TransDate)
VALUES (@IDNum, @ChargeSlip, @ItemID, @InitialReading, @LastReading, @Quantity, @Amount, @TankNumber, @UserID, @StationID,
        GETDATE())
