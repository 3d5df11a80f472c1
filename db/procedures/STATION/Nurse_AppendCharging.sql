-- params: @HospNum, @IDNum, @ItemID, @Amount, @Quantity, @TransDate, @RevenueID, @Mode, @UserID, @Description, @PatientType, @Source, @RoomID, @StationID, @RequestDocCode, @ChargeSlip, @ARCode, @RequestDocName, @PackageID
-- One service charge on the patient's bill: admissions ('I') on the daily
-- bill, out-patient visits on the out-patient bill.
INSERT INTO BILLING..tbBillDailyBill
    (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID, ARCode,
     RoomID, RequestDocCode, RequestDocName, PackageID)
SELECT @IDNum, @HospNum, @RevenueID, @ItemID, @Description, @ChargeSlip, CONVERT(datetime, @TransDate), @Quantity, @Amount,
       @UserID, @StationID, @ARCode, @RoomID, @RequestDocCode, @RequestDocName, @PackageID
 WHERE @PatientType = 'I';
INSERT INTO BILLING..tbBillOPDailyOut
    (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID, ARCode,
     RoomID, RequestDocCode, RequestDocName, PackageID)
SELECT @IDNum, @HospNum, @RevenueID, @ItemID, @Description, @ChargeSlip, CONVERT(datetime, @TransDate), @Quantity, @Amount,
       @UserID, @StationID, @ARCode, @RoomID, @RequestDocCode, @RequestDocName, @PackageID
 WHERE ISNULL(@PatientType, '') <> 'I'
