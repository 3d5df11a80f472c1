-- params: @HospNum
-- What the billing has used of the patient's fund (one row; Null when nothing).
SELECT SUM(amount) AS amount
  FROM BILLING..tbParsCDFUtilized
 WHERE hospnum = @HospNum
