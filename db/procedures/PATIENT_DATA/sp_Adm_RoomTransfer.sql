-- params: @IDNum, @RoomID, @TransferDate, @UserID, @RoomRate, @Flag, @StationID
-- Moves an admission not yet discharged to another room and records the
-- transfer. RowsChanged: 1 moved, 0 when the admission is discharged or unknown.
INSERT INTO PATIENT_DATA..tbPatientRoomTransfer (IDNum, HospNum, FromRoomID, ToRoomID, TransferDate, RoomRate, UserID, StationID)
SELECT IDNum, HospNum, RoomID, @RoomID, @TransferDate, @RoomRate, @UserID, @StationID
  FROM PATIENT_DATA..tbPatient
 WHERE IDNum = @IDNum
   AND DcrDate IS NULL;
UPDATE PATIENT_DATA..tbPatient
   SET RoomID = @RoomID
 WHERE IDNum = @IDNum
   AND DcrDate IS NULL;
SELECT changes() AS RowsChanged
