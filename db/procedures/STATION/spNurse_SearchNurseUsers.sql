-- params: @DepartmentCode, @SearchText
-- The nurse users (password department "82") whose code begins with the
-- search text or whose last or first name does (typed %, _ and [ are searched
-- as themselves); all of them for an empty text. Employee code, employee
-- name, position.
SELECT m.EmployeeID,
       CONCAT(ISNULL(m.LastName, ''), ', ', ISNULL(m.FirstName, ''), ' ', ISNULL(m.MiddleName, '')) AS EmployeeName,
       ISNULL(m.Position, '') AS Position
  FROM PASSWORD..tbPasswordMain AS m
 WHERE ISNULL(m.Status, 'A') = 'A'
   AND (m.OriginalDepartment = '82'
        OR EXISTS (SELECT 1 FROM PASSWORD..tbPasswordDepartment AS d
                    WHERE d.EmployeeID = m.EmployeeID AND d.PasswordDeptCode = '82'))
   AND (LTRIM(RTRIM(ISNULL(@SearchText, ''))) = ''
        OR m.EmployeeID LIKE CONCAT(REPLACE(REPLACE(REPLACE(REPLACE(LTRIM(RTRIM(@SearchText)),
                                    '\', '\\'), '%', '\%'), '_', '\_'), '[', '\['), '%') ESCAPE '\'
        OR m.LastName LIKE CONCAT(REPLACE(REPLACE(REPLACE(REPLACE(LTRIM(RTRIM(@SearchText)),
                                  '\', '\\'), '%', '\%'), '_', '\_'), '[', '\['), '%') ESCAPE '\'
        OR m.FirstName LIKE CONCAT(REPLACE(REPLACE(REPLACE(REPLACE(LTRIM(RTRIM(@SearchText)),
                                   '\', '\\'), '%', '\%'), '_', '\_'), '[', '\['), '%') ESCAPE '\')
 ORDER BY m.LastName, m.FirstName
