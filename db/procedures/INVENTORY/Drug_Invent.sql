-- params: @LocationID, @ItemID
-- The stock on hand of the item at the location.
SELECT OnHand, ItemID, LocationID
  FROM INVENTORY..tbInvOnHand
 WHERE LocationID = @LocationID AND ItemID = @ItemID
