-- params: @RevenueID, @ItemID, @RoomClassID
-- The HMO price of the item for the class.
SELECT HMORate
  FROM BUILD_FILE..tbCoHMORate
 WHERE RevenueID = @RevenueID AND ItemID = @ItemID AND RoomClassID = @RoomClassID
