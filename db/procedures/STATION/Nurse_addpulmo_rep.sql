-- params: @PatientName, @Age, @Extra, @RoomID, @Sex, @AttendingDoctor, @Transtime, @Height, @ResultDate, @Result, @Cardiologist, @IDNum
-- One pulmonary report row.
INSERT INTO STATION..tbNursePulmoReport (PatientName, Age, Extra, RoomID, Sex, AttendingDoctor, Transtime, Height, ResultDate, Result, Cardiologist, IDNum)
VALUES (@PatientName, @Age, @Extra, @RoomID, @Sex, @AttendingDoctor, @Transtime, @Height, @ResultDate, @Result, @Cardiologist, @IDNum)
