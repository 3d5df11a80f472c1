-- params: @PatientType, @LastName, @HospNum, @IDNum
-- Discharged patients whose accounts may still take late charges (not yet
-- invoiced): admissions for 'A', out-patient visits for 'O'; by the
-- beginning of the last name, the hospital number or the admission number
-- (an empty text is no criterion; typed %, _ and [ are searched as
-- themselves). The billing date is empty while the account is not billed.
--
-- Each stay is found through an index by one criterion: the admission
-- number, else the hospital number, else the last name, else none (the
-- partial indexes of the discharged stays not yet invoiced,
-- db/schema/PATIENT_DATA/95-receivable-indexes.sql). Which part of
-- Admissions and Visits runs is decided by the patient type and the texts
-- alone, before any row is read, and only one part does; the conditions of
-- all three criteria then apply to the stays it found.
-- The last name's index is walked from the typed text up to that text
-- followed by N'\uFFFF' (the literal below), which sorts after every
-- character a name holds.
WITH Admissions AS (
    SELECT p.IDNum FROM PATIENT_DATA..tbPatient p
     WHERE @PatientType = 'A' AND @IDNum <> '' AND p.IDNum = @IDNum
    UNION ALL
    SELECT p.IDNum FROM PATIENT_DATA..tbPatient p
     WHERE @PatientType = 'A' AND @IDNum = '' AND @HospNum <> '' AND p.HospNum = @HospNum
       AND p.DcrDate IS NOT NULL AND p.InvoiceDate IS NULL
    UNION ALL
    SELECT p.IDNum FROM PATIENT_DATA..tbMaster m
      JOIN PATIENT_DATA..tbPatient p ON p.HospNum = m.HospNum
     WHERE @PatientType = 'A' AND @IDNum = '' AND @HospNum = '' AND @LastName <> ''
       AND m.LastName >= @LastName AND m.LastName < CONCAT(@LastName, N'￿')
       AND p.DcrDate IS NOT NULL AND p.InvoiceDate IS NULL
    UNION ALL
    SELECT p.IDNum FROM PATIENT_DATA..tbPatient p
     WHERE @PatientType = 'A' AND @IDNum = '' AND @HospNum = '' AND @LastName = ''
       AND p.DcrDate IS NOT NULL AND p.InvoiceDate IS NULL),
Visits AS (
    SELECT o.IDNum FROM PATIENT_DATA..tbOutPatient o
     WHERE @PatientType = 'O' AND @IDNum <> '' AND o.IDNum = @IDNum
    UNION ALL
    SELECT o.IDNum FROM PATIENT_DATA..tbOutPatient o
     WHERE @PatientType = 'O' AND @IDNum = '' AND @HospNum <> '' AND o.HospNum = @HospNum
       AND o.DcrDate IS NOT NULL AND o.InvoiceDate IS NULL
    UNION ALL
    SELECT o.IDNum FROM PATIENT_DATA..tbMaster m
      JOIN PATIENT_DATA..tbOutPatient o ON o.HospNum = m.HospNum
     WHERE @PatientType = 'O' AND @IDNum = '' AND @HospNum = '' AND @LastName <> ''
       AND m.LastName >= @LastName AND m.LastName < CONCAT(@LastName, N'￿')
       AND o.DcrDate IS NOT NULL AND o.InvoiceDate IS NULL
    UNION ALL
    SELECT o.IDNum FROM PATIENT_DATA..tbOutPatient o
     WHERE @PatientType = 'O' AND @IDNum = '' AND @HospNum = '' AND @LastName = ''
       AND o.DcrDate IS NOT NULL AND o.InvoiceDate IS NULL)
SELECT p.HospNum AS [Hospital #], p.IDNum AS [Admission #],
       CONCAT(RTRIM(m.LastName), ', ', RTRIM(m.FirstName), ' ', RTRIM(ISNULL(m.MiddleName, ''))) AS [Patient Name],
       CONVERT(varchar(10), p.AdmDate, 101) AS [Admission Date],
       CONVERT(varchar(10), p.DcrDate, 101) AS [Discharged Date],
       CONVERT(varchar(10), p.BillingDate, 101) AS [Billing Date]
  FROM Admissions a
  JOIN PATIENT_DATA..tbPatient p ON p.IDNum = a.IDNum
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
  FROM Visits v
  JOIN PATIENT_DATA..tbOutPatient o ON o.IDNum = v.IDNum
  JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum
 WHERE @PatientType = 'O' AND o.DcrDate IS NOT NULL AND o.InvoiceDate IS NULL
   AND (@LastName = ''
        OR m.LastName LIKE CONCAT(REPLACE(REPLACE(REPLACE(REPLACE(@LastName, '\', '\\'),
                                  '%', '\%'), '_', '\_'), '[', '\['), '%') ESCAPE '\')
   AND (@HospNum = '' OR o.HospNum = @HospNum)
   AND (@IDNum = '' OR o.IDNum = @IDNum)
 ORDER BY 3, 2
