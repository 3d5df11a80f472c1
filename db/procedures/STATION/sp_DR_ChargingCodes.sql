-- params:
-- The departments the station may charge: active revenues marked for the
-- station, packages aside (they come through the package picker).
SELECT RevenueID, ItemName
  FROM BUILD_FILE..tbCoRevenueCode
 WHERE DRActive = 'y' AND ISNULL(RecordStatus, 'A') = 'A' AND ISNULL(IsPackage, 0) = 0
 ORDER BY RevenueID
