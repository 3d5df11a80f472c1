-- params: @IDNum, @HospNum, @RoomID
-- One row (RoomID, StationID) when the admission is no longer in the room
-- given; no row while it still is (and for out-patient visits).
SELECT p.RoomID, r.StationID
  FROM PATIENT_DATA..tbPatient p
  LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID
 WHERE p.IDNum = @IDNum
   AND p.HospNum = @HospNum
   AND ISNULL(p.RoomID, '') <> ISNULL(@RoomID, '')
