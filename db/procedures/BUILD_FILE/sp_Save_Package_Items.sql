-- params: @ItemID, @Description, @Quantity, @RevenueID, @DepartmentID, @PackageID, @PackageDescription, @LocationID, @InventoryDept, @UserID
-- One current item of a package.
INSERT INTO BUILD_FILE..tbCoPackageItems
    (PackageID, DepartmentID, RevenueID, ItemID, Description, Quantity, LocationID, InventoryDept,
     PackageDescription, UserID, TransDate, RecordStatus)
VALUES (@PackageID, @DepartmentID, @RevenueID, @ItemID, @Description, @Quantity, @LocationID, @InventoryDept,
        @PackageDescription, @UserID, GETDATE(), 'A')
