-- params: @IDNum, @RefNum, @BabyName, @Sex, @BabyOut, @APGAR, @PlacentaOut, @Weight, @Length, @HeadC, @ChestC, @AbdominalC, @ArmC, @RectalC, @Temperature, @MotherBP, @DeliveryModeID, @Remarks, @TransNum, @UserID
-- Stores one baby of a delivery. The mode id is the mode's place in the
-- list of active delivery modes; its description is kept with the row so a
-- later change of the list does not change what was recorded. A row without
-- a delivery number is refused (TRANSNUM is NOT NULL).
INSERT INTO STATION..TBDELIVERYBABYINFO
    (TRANSNUM, IDNUM, REFNUM, BABYNAME, SEX, BABYOUT, APGAR, PLACENTAOUT, WEIGHT, LENGTH, HEADC, CHESTC,
     ABDOMINALC, ARMC, RECTALC, TEMPERATURE, MOTHERBP, DELIVERYMODEID, DELIVERYMODE, REMARKS, USERID, TRANSDATE)
SELECT NULLIF(@TransNum, ''), @IDNum, @RefNum, @BabyName, @Sex, @BabyOut, @APGAR, @PlacentaOut, @Weight, @Length,
       @HeadC, @ChestC, @AbdominalC, @ArmC, @RectalC, @Temperature, @MotherBP, ISNULL(@DeliveryModeID, 0),
       (SELECT dm.Description FROM STATION..tbBuildDeliveryMode AS dm
         WHERE dm.Status = 1
           AND (SELECT COUNT(*) FROM STATION..tbBuildDeliveryMode AS d2
                 WHERE d2.Status = 1 AND d2.ModeID <= dm.ModeID) = @DeliveryModeID),
       @Remarks, @UserID, GETDATE()
