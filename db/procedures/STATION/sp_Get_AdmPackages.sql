-- params: @Kind
-- The station's active packages the package picker offers: code,
-- description and gross amount (rate A).
SELECT PackageID AS Code, Description, CONVERT(varchar(20), RateA) AS Gross
  FROM BUILD_FILE..tbCoPackage
 WHERE DepartmentID = 'DR' AND Status = 'A'
 ORDER BY PackageID
