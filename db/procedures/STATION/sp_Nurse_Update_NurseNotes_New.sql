-- params: @Dayshift, @TransDate, @Notes, @TransNum
-- Corrects a note. @TransDate comes as "mm/dd/yyyy hh:mm:ss AM/PM".
UPDATE STATION..tbNurseNotes
   SET Dayshift = @Dayshift, TransDate = CONVERT(datetime, @TransDate), Notes = @Notes, UpdateDate = GETDATE()
 WHERE TransNum = @TransNum
