-- params: @ScheduleDate, @Description, @StartTime, @IDNum, @RequestedBy, @ProcedureID, @SurgeonID, @AnesthesiologistID, @HospNum, @DepartmentID, @Remarks, @RoomName, @Length, @CategoryName, @Unused4, @Unused5, @Unused6, @Unused7, @Unused8, @Unused9, @Unused10, @Unused11, @Unused12, @Unused13, @Unused14, @ProcedureName
-- A station's request for an operation: a booking without a room, of one
-- hour unless told, waiting for the operating-room department to place it.
INSERT INTO SCHEDULE..tbORSchedule
    (RoomName, StartTime, Length, Description, CategoryName, IDNum, HospNum, ProcedureID, ProcedureName, SurgeonID,
     AnesthesiologistID, Remarks, RequestedBy, DepartmentID, RequestDate, Status)
VALUES
    (@RoomName, CONVERT(datetime, @StartTime), ISNULL(@Length, 60), @Description, ISNULL(@CategoryName, 'REQUEST'),
     @IDNum, @HospNum, @ProcedureID, @ProcedureName, @SurgeonID, @AnesthesiologistID, @Remarks, @RequestedBy,
     @DepartmentID, GETDATE(), 'R')
