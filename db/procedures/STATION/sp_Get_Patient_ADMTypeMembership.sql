-- params: @IDNum
-- The PhilHealth membership and admission-type texts of an admission or an
-- out-patient visit: one row (Membership, ADMType) when the number exists.
SELECT ISNULL(Membership, '') AS Membership, ISNULL(ADMType, '') AS ADMType
  FROM PATIENT_DATA..tbPatient
 WHERE IDNum = @IDNum
UNION ALL
SELECT ISNULL(Membership, '') AS Membership, ISNULL(ADMType, '') AS ADMType
  FROM PATIENT_DATA..tbOutPatient
 WHERE IDNum = @IDNum
