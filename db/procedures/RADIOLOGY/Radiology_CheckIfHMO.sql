-- params: @IDNum
-- The class of the guarantor of the admission or visit: 'P' for an HMO,
-- 'C' for another company, 'S' for a personal account.
SELECT CASE WHEN c.IsHMO = 1 THEN 'P' WHEN c.CompanyID IS NOT NULL THEN 'C' ELSE 'S' END AS Class,
       v.AccountNum
  FROM (SELECT AccountNum FROM PATIENT_DATA..tbPatient WHERE IDNum = @IDNum
        UNION ALL
        SELECT AccountNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = @IDNum) v
  LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = v.AccountNum OR c.CompanyID = v.AccountNum
