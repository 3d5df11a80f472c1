-- params: @DepartmentID, @PackageID
-- The current items of a package in the builder's column order.
SELECT RevenueID, ItemID, Description, Quantity, ISNULL(LocationID, '') AS LocationID,
       ISNULL(InventoryDept, '') AS InventoryDept
  FROM BUILD_FILE..tbCoPackageItems
 WHERE PackageID = @PackageID AND ISNULL(DepartmentID, @DepartmentID) = @DepartmentID AND RecordStatus = 'A'
 ORDER BY PackageItemID
