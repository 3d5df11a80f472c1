-- params: @Source, @LabExamID, @SpecimenID, @BuildUserID, @SectionID, @RequestUserID, @Stat, @AccountNum, @RequestNum, @DoctorID, @RequestDate, @UserID, @SendID
-- One row of the laboratory request form.
INSERT INTO LABORATORY..tbLabRequestForm
    (SendID, Source, LabExamID, SpecimenID, BuildUserID, SectionID, RequestUserID, Stat, AccountNum, RequestNum, DoctorID, RequestDate, UserID, Created)
VALUES (@SendID, @Source, @LabExamID, @SpecimenID, @BuildUserID, @SectionID, @RequestUserID, @Stat, @AccountNum, @RequestNum, @DoctorID, @RequestDate, @UserID, GETDATE())
