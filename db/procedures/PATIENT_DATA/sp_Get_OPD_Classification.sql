-- params: @IDNum
-- The classification of an out-patient visit: RateType ('A' OPD cash,
-- 'H' HMO rate, ...).
SELECT RateType, PatientType
  FROM PATIENT_DATA..tbOutPatient
 WHERE IDNum = @IDNum
