-- params: @IDNum
-- Whether late charges may be posted: the account is billed (BillingDate
-- set) but Billing has not issued the final invoice yet.
SELECT CASE WHEN BillingDate IS NOT NULL AND InvoiceDate IS NULL THEN 1 ELSE 0 END AS IsReceivableUpdate
  FROM (SELECT BillingDate, InvoiceDate FROM PATIENT_DATA..tbPatient WHERE IDNum = @IDNum
        UNION ALL
        SELECT BillingDate, InvoiceDate FROM PATIENT_DATA..tbOutPatient WHERE IDNum = @IDNum) v
