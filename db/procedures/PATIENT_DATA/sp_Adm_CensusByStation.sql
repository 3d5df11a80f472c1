-- params: @CensusDate, @StationID
-- Records the census of a station for one day (the date as "yyyy/mm/dd"):
-- the admissions in the station's rooms at the end of the day, those
-- admitted and those discharged that day. The day's row of the station in
-- PATIENT_DATA..tbAdmCensusByStation is replaced.
-- Columns: CensusDate, StationID, Station, InHouse, Admitted, Discharged.
DELETE FROM PATIENT_DATA..tbAdmCensusByStation
 WHERE CensusDate = CONVERT(datetime, REPLACE(@CensusDate, '/', '-')) AND StationID = @StationID;
INSERT INTO PATIENT_DATA..tbAdmCensusByStation (CensusDate, StationID, InHouse, Admitted, Discharged, RecordedAt)
SELECT CONVERT(datetime, REPLACE(@CensusDate, '/', '-')), @StationID,
       (SELECT COUNT(*) FROM PATIENT_DATA..tbPatient p JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID
         WHERE r.StationID = @StationID
           AND p.AdmDate < DATEADD(day, 1, CONVERT(datetime, REPLACE(@CensusDate, '/', '-')))
           AND (p.DcrDate IS NULL OR p.DcrDate >= DATEADD(day, 1, CONVERT(datetime, REPLACE(@CensusDate, '/', '-'))))),
       (SELECT COUNT(*) FROM PATIENT_DATA..tbPatient p JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID
         WHERE r.StationID = @StationID
           AND p.AdmDate >= CONVERT(datetime, REPLACE(@CensusDate, '/', '-'))
           AND p.AdmDate < DATEADD(day, 1, CONVERT(datetime, REPLACE(@CensusDate, '/', '-')))),
       (SELECT COUNT(*) FROM PATIENT_DATA..tbPatient p JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID
         WHERE r.StationID = @StationID
           AND p.DcrDate >= CONVERT(datetime, REPLACE(@CensusDate, '/', '-'))
           AND p.DcrDate < DATEADD(day, 1, CONVERT(datetime, REPLACE(@CensusDate, '/', '-')))),
       GETDATE();
SELECT c.CensusDate, c.StationID, ISNULL(s.Station, c.StationID) AS Station, c.InHouse, c.Admitted, c.Discharged
  FROM PATIENT_DATA..tbAdmCensusByStation c
  LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = c.StationID
 WHERE c.CensusDate = CONVERT(datetime, REPLACE(@CensusDate, '/', '-')) AND c.StationID = @StationID
