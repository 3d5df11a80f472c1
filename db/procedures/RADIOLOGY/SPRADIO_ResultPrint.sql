-- params: @PatientName, @HospNum, @Doctor, @ExamName, @CivilStatus, @Age, @Sex, @AdmNum, @XrayNum, @RoomID, @TransDate, @Interpretation, @ReadingDoctor, @ExtraText, @TelNum, @FilmNum, @ControlNum, @UserID, @Radiologist2, @Remarks, @Reserved, @RadCode, @Radiologist3, @Radiologist4
-- One row for "RadioResult.Rpt", found there by the user and the admission.
INSERT INTO RADIOLOGY..tbRadioResult
    (PatientName, HospNum, Doctor, ExamName, CivilStatus, Age, Sex, AdmNum, XrayNum, RoomID, TransDate, Interpretation,
     ReadingDoctor, ExtraText, TelNum, FilmNum, ControlNum, UserID, Radiologist2, Remarks, Reserved, RadCode, Radiologist3, Radiologist4)
VALUES (@PatientName, @HospNum, @Doctor, @ExamName, @CivilStatus, @Age, @Sex, LTRIM(RTRIM(@AdmNum)), @XrayNum, @RoomID, @TransDate, @Interpretation,
        @ReadingDoctor, @ExtraText, @TelNum, @FilmNum, @ControlNum, LTRIM(RTRIM(@UserID)), @Radiologist2, @Remarks, @Reserved, @RadCode, @Radiologist3, @Radiologist4)
