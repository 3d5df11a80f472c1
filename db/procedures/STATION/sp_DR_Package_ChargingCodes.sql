-- params:
-- The departments a package item may carry: the station's active revenues,
-- packages aside.
SELECT RevenueID, ItemName
  FROM BUILD_FILE..tbCoRevenueCode
 WHERE DRActive = 'y' AND ISNULL(RecordStatus, 'A') = 'A' AND ISNULL(IsPackage, 0) = 0
 ORDER BY RevenueID
