-- params: @ExamID, @SpecimenID, @SectionID, @UserID, @Stat, @StationID, @RequestDate, @IDNum, @RequestNum, @SendID
-- One laboratory line of a send on the STAT list the request form is built
-- from. @RequestDate comes as "mm/dd/yyyy hh:mm:ss AM/PM".
INSERT INTO STATION..tbNurse_StatRequest
    (SendID, UserID, IDNum, RequestNum, ExamID, SpecimenID, SectionID, Stat, StationID, RequestDate)
VALUES (@SendID, @UserID, RTRIM(@IDNum), @RequestNum, @ExamID, @SpecimenID, @SectionID, @Stat, @StationID, CONVERT(datetime, @RequestDate))
