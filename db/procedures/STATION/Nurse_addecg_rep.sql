-- params: @rhythm, @atrial, @ventric, @pwave, @pr_inter, @qrs, @st_seg, @twave, @qt_inter, @interpret, @PatientName, @IDNum, @Age, @ResultDate, @ExamTime, @RoomID, @AttendingDoctor, @Cardiologist, @ResidentID, @bp, @WT
-- One ECG report row.
INSERT INTO STATION..tbNurseECGReport (rhythm, atrial, ventric, pwave, pr_inter, qrs, st_seg, twave, qt_inter, interpret, PatientName, IDNum,
                                       Age, ResultDate, ExamTime, RoomID, AttendingDoctor, Cardiologist, ResidentID, bp, WT)
VALUES (@rhythm, @atrial, @ventric, @pwave, @pr_inter, @qrs, @st_seg, @twave, @qt_inter, @interpret, @PatientName, @IDNum,
        @Age, @ResultDate, @ExamTime, @RoomID, @AttendingDoctor, @Cardiologist, @ResidentID, @bp, @WT)
