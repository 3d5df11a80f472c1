-- params: @HospNum, @IDNum, @PatientType, @ItemID, @Amount, @Quantity, @DosageID, @Blank1, @TransDate, @RevenueID, @DoctorCode, @Blank2, @UserID, @Remarks, @Description, @StationID, @Stat, @GenericFlag, @AssessmentNum, @RoomID
-- One transcribed order for the pharmacy.
INSERT INTO STATION..tbNurseTranscriptionNote
    (HospNum, IDNum, PatientType, ItemID, Amount, Quantity, DosageID, TransDate, RevenueID, DoctorCode, UserID, Remarks,
     Description, StationID, Stat, GenericFlag, AssessmentNum, RoomID, RecordStatus)
VALUES (@HospNum, @IDNum, @PatientType, @ItemID, @Amount, @Quantity, @DosageID, @TransDate, @RevenueID, @DoctorCode,
        @UserID, @Remarks, @Description, @StationID, @Stat, @GenericFlag, @AssessmentNum, @RoomID, '')
