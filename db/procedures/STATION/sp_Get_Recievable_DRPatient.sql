-- params: @PatientType, @LastName, @HospNum, @IDNum
-- Discharged patients whose accounts may still take late charges (not yet
-- invoiced): admissions for 'A', out-patient visits for 'O'; by the
-- beginning of the last name, the hospital number or the admission number
-- (an empty text is no criterion; typed %, _ and [ are searched as
-- themselves). The billing date is empty while the account is not billed.
SELECT p.HospNum AS [Hospital #], p.IDNum AS [Admission #],
       CONCAT(RTRIM(m.LastName), ', ', RTRIM(m.FirstName), ' ', RTRIM(ISNULL(m.MiddleName, ''))) AS [Patient Name],
       CONVERT(varchar(10), p.AdmDate, 101) AS [Admission Date],
       CONVERT(varchar(10), p.DcrDate, 101) AS [Discharged Date],
       CONVERT(varchar(10), p.BillingDate, 101) AS [Billing Date]
  FROM PATIENT_DATA..tbPatient p
  JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum
 WHERE @PatientType = 'A' AND p.DcrDate IS NOT NULL AND p.InvoiceDate IS NULL
   AND (@LastName = ''
        OR m.LastName LIKE CONCAT(REPLACE(REPLACE(REPLACE(REPLACE(@LastName, '\', '\\'),
                                  '%', '\%'), '_', '\_'), '[', '\['), '%') ESCAPE '\')
   AND (@HospNum = '' OR p.HospNum = @HospNum)
   AND (@IDNum = '' OR p.IDNum = @IDNum)
UNION ALL
SELECT o.HospNum, o.IDNum,
       CONCAT(RTRIM(m.LastName), ', ', RTRIM(m.FirstName), ' ', RTRIM(ISNULL(m.MiddleName, ''))),
       CONVERT(varchar(10), o.AdmDate, 101),
       CONVERT(varchar(10), o.DcrDate, 101),
       CONVERT(varchar(10), o.BillingDate, 101)
  FROM PATIENT_DATA..tbOutPatient o
  JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum
 WHERE @PatientType = 'O' AND o.DcrDate IS NOT NULL AND o.InvoiceDate IS NULL
   AND (@LastName = ''
        OR m.LastName LIKE CONCAT(REPLACE(REPLACE(REPLACE(REPLACE(@LastName, '\', '\\'),
                                  '%', '\%'), '_', '\_'), '[', '\['), '%') ESCAPE '\')
   AND (@HospNum = '' OR o.HospNum = @HospNum)
   AND (@IDNum = '' OR o.IDNum = @IDNum)
 ORDER BY 3, 2
