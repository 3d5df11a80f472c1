-- params: @ItemID
-- The item's tags: high alert and refrigerated (no row: not tagged).
SELECT ISNULL(HighAlert, 0) AS HighAlert, ISNULL(Refrigerated, 0) AS Refrigerated
  FROM INVENTORY..tbInvItemTags
 WHERE ItemID = @ItemID
