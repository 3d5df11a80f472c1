-- params: @ItemID
-- One row when the item is on the national formulary (PNF) list.
SELECT ItemID, GenericName
  FROM INVENTORY..tbInvPNFList
 WHERE ItemID = @ItemID
