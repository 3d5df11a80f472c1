-- params: @IDNum, @ProcedureID
-- The relative-unit-value rate of the procedure for the patient's class: the
-- room's class for an admission, 'A' for an out-patient visit.
SELECT r.Rate
  FROM BUILD_FILE..tbCoProcedureRUV r
 WHERE r.ProcedureID = @ProcedureID
   AND r.RoomClassID = ISNULL((SELECT rm.RoomClassID
                                 FROM PATIENT_DATA..tbPatient p
                                 JOIN BUILD_FILE..tbCoRoom rm ON rm.RoomID = p.RoomID
                                WHERE p.IDNum = @IDNum), 'A')
