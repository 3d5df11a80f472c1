-- params: @RevenueID, @DepartmentID, @TransType
-- The accounts-receivable code of the revenue for the department and kind.
SELECT ARCode
  FROM BUILD_FILE..tbCoARCode
 WHERE RevenueID = @RevenueID AND DepartmentID = @DepartmentID AND TransType = @TransType
