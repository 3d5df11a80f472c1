-- params: @IDNum, @PatientType
-- One row when Billing has put the admission ('I') or the visit on cash
-- basis: an admission by its cash-basis mark, a visit registered as OPD cash
-- (rate type 'A').
SELECT p2.IDNum
  FROM PATIENT_DATA..tbPatient2 p2
 WHERE @PatientType = 'I' AND p2.IDNum = @IDNum AND ISNULL(p2.CashBasis, 0) = 1
UNION ALL
SELECT o.IDNum
  FROM PATIENT_DATA..tbOutPatient o
 WHERE @PatientType <> 'I' AND o.IDNum = @IDNum AND o.RateType = 'A'
