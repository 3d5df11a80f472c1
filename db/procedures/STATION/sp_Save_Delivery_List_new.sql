-- params: @HospNum, @IDNum, @Age, @RoomID, @DateofDelivery, @DeliveryNum, @BabyName, @BabyBirthDate, @OperationStart, @OperationEnd, @BabySex, @DeliveryMode, @AnesthesiaType, @Fetus, @AOGBS, @CS1, @CS2, @CS3, @CS4, @Remarks, @UserID, @Surgeon1, @Surgeon2, @Surgeon3, @Anesth1, @Anesth2, @Anesth3, @CNurse1, @CNurse2, @SNurse1, @SNurse2, @PreOpDiagnosis, @PostOpDiagnosis, @CS5, @RefNum, @ProcedureID
-- Creates or updates one delivery of a mother and returns its number
-- (column DeliveryNum). A number that is empty, or that is not a delivery of
-- this mother, makes a new delivery with a new number.
UPDATE STATION..tbDRMasterFile
   SET HospNum = @HospNum, Age = @Age, RoomID = @RoomID, DateofDelivery = @DateofDelivery,
       BabyName = @BabyName, BabyBirthDate = @BabyBirthDate, operationstart = @OperationStart,
       operationend = @OperationEnd, BabySex = @BabySex, deliverymode = @DeliveryMode,
       Anesthesiatype = @AnesthesiaType, Fetus = @Fetus, aogbs = @AOGBS,
       CS1 = @CS1, CS2 = @CS2, CS3 = @CS3, CS4 = @CS4, CS5 = @CS5, Remarks = @Remarks, UserID = @UserID,
       Surgeon1 = @Surgeon1, Surgeon2 = @Surgeon2, Surgeon3 = @Surgeon3,
       Anesth1 = @Anesth1, Anesth2 = @Anesth2, anesth3 = @Anesth3,
       CNurse1 = @CNurse1, CNurse2 = @CNurse2, SNurse1 = @SNurse1, SNurse2 = @SNurse2,
       preopdiagnosis = @PreOpDiagnosis, postopdiagnosis = @PostOpDiagnosis,
       RefNum = @RefNum, ProcedureID = @ProcedureID, TransDate = GETDATE()
 WHERE IDNum = @IDNum AND DeliveryNum = @DeliveryNum;

INSERT INTO STATION..tbDRMasterFile
    (IDNum, HospNum, Age, RoomID, DateofDelivery, BabyName, BabyBirthDate, operationstart, operationend,
     BabySex, deliverymode, Anesthesiatype, Fetus, aogbs, CS1, CS2, CS3, CS4, CS5, Remarks, UserID,
     Surgeon1, Surgeon2, Surgeon3, Anesth1, Anesth2, anesth3, CNurse1, CNurse2, SNurse1, SNurse2,
     preopdiagnosis, postopdiagnosis, RefNum, ProcedureID, TransDate)
SELECT @IDNum, @HospNum, @Age, @RoomID, @DateofDelivery, @BabyName, @BabyBirthDate, @OperationStart, @OperationEnd,
       @BabySex, @DeliveryMode, @AnesthesiaType, @Fetus, @AOGBS, @CS1, @CS2, @CS3, @CS4, @CS5, @Remarks, @UserID,
       @Surgeon1, @Surgeon2, @Surgeon3, @Anesth1, @Anesth2, @Anesth3, @CNurse1, @CNurse2, @SNurse1, @SNurse2,
       @PreOpDiagnosis, @PostOpDiagnosis, @RefNum, @ProcedureID, GETDATE()
 WHERE NOT EXISTS (SELECT 1 FROM STATION..tbDRMasterFile WHERE IDNum = @IDNum AND DeliveryNum = @DeliveryNum);

SELECT CASE WHEN EXISTS (SELECT 1 FROM STATION..tbDRMasterFile WHERE IDNum = @IDNum AND DeliveryNum = @DeliveryNum)
            THEN @DeliveryNum ELSE SCOPE_IDENTITY() END AS DeliveryNum
