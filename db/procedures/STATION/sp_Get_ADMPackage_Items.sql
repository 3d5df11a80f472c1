-- params: @PackageID, @Kind
-- The current items of a package in the order the picker reads them: the
-- item's line, code, revenue, description, quantity, amount of the line
-- (the item's price times its quantity), stock location, mark "1"
-- (selected), dosage id and "1" (the selected picture).
SELECT i.PackageItemID AS ResultCode, i.ItemID, i.RevenueID, i.Description, i.Quantity,
       CONVERT(varchar(20), CAST(i.Quantity AS numeric(18, 4)) *
           COALESCE(h.SellingPriceIn, o.RateA, l.RateA, 0)) AS Amount,
       ISNULL(i.LocationID, '') AS LocationID, '1' AS Mark, '' AS DosageID, '1' AS Selected
  FROM BUILD_FILE..tbCoPackageItems i
  LEFT JOIN INVENTORY..tbInvOnHand h ON h.LocationID = i.LocationID AND h.ItemID = i.ItemID
  LEFT JOIN BUILD_FILE..tbCoOtherRevenue o ON o.OtherSectionID = i.RevenueID AND o.OtherRevenueID = i.ItemID
  LEFT JOIN BUILD_FILE..tbCoLabExam l ON i.RevenueID = 'LB' AND l.LabExamID = i.ItemID
 WHERE i.PackageID = @PackageID AND i.RecordStatus = 'A'
 ORDER BY i.PackageItemID
