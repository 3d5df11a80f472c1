-- params: @DoctorID, @RoomClassID
-- The doctor's rate for the room class.
SELECT Amount
  FROM BUILD_FILE..tbCoDoctorRate
 WHERE DoctorID = @DoctorID AND RoomClassID = @RoomClassID
