-- params: @HospNum, @IDNum, @PatientName, @AssessDate, @ItemID, @Quantity, @AssessNum, @Amount, @UserID, @RevenueID, @RequestDocCode, @RequestDocName
-- One row of a cash or walk-in assessment ("CASH" in place of the visit).
-- The description is the catalogue's name of the item.
INSERT INTO STATION..tbDRAssessment
    (IDNum, HospNum, AssessType, RevenueID, ItemID, Description, AssessNum, Quantity, Amount, UserID, AssessDate, StationID,
     Status, Remarks)
VALUES (@IDNum, @HospNum, CASE WHEN @IDNum = 'CASH' THEN 'W' ELSE 'A' END, @RevenueID, @ItemID,
        COALESCE((SELECT MAX(OtherRevenue) FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID = @ItemID),
                 (SELECT MAX(Description) FROM INVENTORY..tbInvMaster WHERE ItemID = @ItemID), @ItemID),
        @AssessNum, @Quantity, @Amount, @UserID, @AssessDate, 'DR', '', @RequestDocName)
