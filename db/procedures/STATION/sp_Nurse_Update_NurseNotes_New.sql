-- params: @Dayshift, @TransDate, @Notes, @TransNum, @UserID
-- Corrects a note, only for its author: the note is found by its number and
-- its author together, so a note of somebody else is never changed.
-- One row (RowsUpdated): 1 when the note was corrected, 0 when it was not
-- found for that author. @TransDate comes as "mm/dd/yyyy hh:mm:ss AM/PM".
UPDATE STATION..tbNurseNotes
   SET Dayshift = @Dayshift, TransDate = CONVERT(datetime, @TransDate), Notes = @Notes, UpdateDate = GETDATE()
 WHERE TransNum = @TransNum AND UserID = @UserID;
SELECT changes() AS RowsUpdated
