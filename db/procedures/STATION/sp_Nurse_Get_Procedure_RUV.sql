-- params: @ProcedureID, @RoomClassID
-- The relative-unit-value rate of a procedure for a room class. The item
-- entries call it with the patient's IDNum first and the procedure second:
-- when the first value is no catalogued procedure it is taken as the patient,
-- whose class is the room's class of an admission, 'A' for an out-patient visit.
SELECT r.Rate
  FROM BUILD_FILE..tbCoProcedureRUV r
 WHERE r.ProcedureID = @ProcedureID
   AND r.RoomClassID = @RoomClassID
UNION ALL
SELECT r.Rate
  FROM BUILD_FILE..tbCoProcedureRUV r
 WHERE r.ProcedureID = @RoomClassID
   AND NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoProcedureRUV x WHERE x.ProcedureID = @ProcedureID)
   AND r.RoomClassID = ISNULL((SELECT rm.RoomClassID
                                 FROM PATIENT_DATA..tbPatient p
                                 JOIN BUILD_FILE..tbCoRoom rm ON rm.RoomID = p.RoomID
                                WHERE p.IDNum = @ProcedureID), 'A')
