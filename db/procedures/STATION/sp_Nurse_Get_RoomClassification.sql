-- params: @RoomID
-- The room's class id (the rate letter of its admissions) and rate.
SELECT RoomClassID, RoomRate
  FROM BUILD_FILE..tbCoRoom
 WHERE RoomID = @RoomID
