-- params: @HospNum, @IDNum, @PatientName, @AssessDate, @ItemID, @Quantity, @AssessNum, @Amount, @UserID, @RevenueID, @RequestDocCode, @RequestDocName, @Remarks, @SpecimenCode
-- One row of a cash or walk-in assessment ("CASH" in place of the visit), or,
-- when the remarks and specimen are passed, of a clinical assessment.
-- The description is the catalogue's name of the item; the patient's name is
-- kept (a walk-in is known by it alone).
INSERT INTO STATION..tbDRAssessment
    (IDNum, HospNum, AssessType, RevenueID, ItemID, Description, AssessNum, Quantity, Amount, UserID, AssessDate, StationID,
     Status, Remarks, SpecimenID, PatientName)
VALUES (@IDNum, @HospNum, CASE WHEN @IDNum = 'CASH' THEN 'W' WHEN @SpecimenCode IS NOT NULL THEN 'C' ELSE 'A' END, @RevenueID, @ItemID,
        COALESCE((SELECT MAX(OtherRevenue) FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID = @ItemID),
                 (SELECT MAX(Description) FROM INVENTORY..tbInvMaster WHERE ItemID = @ItemID),
                 CASE @RevenueID
                     WHEN 'LB' THEN (SELECT MAX(Description) FROM BUILD_FILE..tbCoLabExam WHERE LabExamID = @ItemID)
                     WHEN 'XR' THEN (SELECT MAX(Description) FROM BUILD_FILE..tbCoXrayExam WHERE XrayExamID = @ItemID)
                     WHEN 'US' THEN (SELECT MAX(Description) FROM BUILD_FILE..tbCoUltraExam WHERE UltraExamID = @ItemID)
                 END, @ItemID),
        @AssessNum, @Quantity, @Amount, @UserID, @AssessDate, 'DR', '',
        CASE WHEN @SpecimenCode IS NULL THEN @RequestDocName ELSE @Remarks END, @SpecimenCode, @PatientName)
