-- params: @HospNum, @IDNum, @ItemID, @Amount, @Quantity, @TransDate, @RevenueID, @UserID, @PatientType, @Source, @RoomID, @ChargeSlip, @ARCode, @SupervisorCode, @Remarks
-- Cancels a posted service: a line of the opposite sign under the same slip,
-- on the bill the charge went to, with the reason and the supervisor.
INSERT INTO BILLING..tbBillDailyBill
    (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID, ARCode, RoomID,
     Remarks, SupervisorCode)
SELECT @IDNum, @HospNum, @RevenueID, @ItemID,
       (SELECT MAX(Description) FROM BILLING..tbBillDailyBill WHERE IDNum = @IDNum AND ItemID = @ItemID AND RefNum = @ChargeSlip),
       @ChargeSlip, CONVERT(datetime, @TransDate), -@Quantity, -@Amount, @UserID,
       (SELECT MAX(StationID) FROM BILLING..tbBillDailyBill WHERE IDNum = @IDNum AND ItemID = @ItemID AND RefNum = @ChargeSlip),
       @ARCode, @RoomID, @Remarks, @SupervisorCode
 WHERE @PatientType = 'I';
INSERT INTO BILLING..tbBillOPDailyOut
    (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID, ARCode, RoomID,
     Remarks, SupervisorCode)
SELECT @IDNum, @HospNum, @RevenueID, @ItemID,
       (SELECT MAX(Description) FROM BILLING..tbBillOPDailyOut WHERE IDNum = @IDNum AND ItemID = @ItemID AND RefNum = @ChargeSlip),
       @ChargeSlip, CONVERT(datetime, @TransDate), -@Quantity, -@Amount, @UserID,
       (SELECT MAX(StationID) FROM BILLING..tbBillOPDailyOut WHERE IDNum = @IDNum AND ItemID = @ItemID AND RefNum = @ChargeSlip),
       @ARCode, @RoomID, @Remarks, @SupervisorCode
 WHERE ISNULL(@PatientType, '') <> 'I'
