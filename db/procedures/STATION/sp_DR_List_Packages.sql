-- params:
-- The station's packages with their rates and status, for the package builder.
SELECT PackageID AS [Package ID], Description, RateA AS [Rate A], RateB AS [Rate B], RateC AS [Rate C],
       RateD AS [Rate D], RateE AS [Rate E], RateF AS [Rate F], RateG AS [Rate G], RateH AS [Rate H], Status
  FROM BUILD_FILE..tbCoPackage
 WHERE DepartmentID = 'DR'
 ORDER BY PackageID
