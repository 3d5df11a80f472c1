-- params: @IDNum
-- The room kept for the admission while the patient is elsewhere; no row when none is kept.
SELECT IDNum, RoomID, Status, MaintainedDate
  FROM STATION..tbNurseMaintainedRoom
 WHERE IDNum = @IDNum
   AND Status = 'M'
