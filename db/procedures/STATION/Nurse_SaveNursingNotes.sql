-- params: @IDNum, @TransDate, @Notes, @Dayshift, @UserID, @StationID
-- A new nurse's note. @TransDate comes as "mm/dd/yyyy hh:mm:ss AM/PM".
INSERT INTO STATION..tbNurseNotes (IDNum, TransDate, Dayshift, Notes, UserID, StationID, EncodeDate)
VALUES (@IDNum, CONVERT(datetime, @TransDate), @Dayshift, @Notes, @UserID, @StationID, GETDATE())
