-- params: @UserID, @AccessCode, @DeptCode
-- One row (LastName, FirstName, MiddleName) when the active employee's
-- enciphered code matches and the employee may work in the department.
SELECT LastName, FirstName, MiddleName
  FROM PASSWORD..tbPasswordMain AS m
 WHERE m.EmployeeID = @UserID
   AND m.AccessCode = @AccessCode
   AND ISNULL(m.Status, 'A') = 'A'
   AND (m.OriginalDepartment = @DeptCode
        OR EXISTS (SELECT 1 FROM PASSWORD..tbPasswordDepartment AS d
                    WHERE d.EmployeeID = m.EmployeeID AND d.PasswordDeptCode = @DeptCode))
