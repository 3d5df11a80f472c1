-- params: @CensusDate, @StationID
-- Records the census of a station for one day (the date as "yyyy/mm/dd"):
-- the admissions in the station's rooms at the end of the day, those
-- admitted and those discharged that day. The day's row of the station in
-- PATIENT_DATA..tbAdmCensusByStation is replaced. All three are counted in
-- one reading of the stays not discharged before the day began (the
-- discharge-date index finds them; CROSS JOIN keeps the embedded database
-- to that order), not of every stay the station's rooms ever had.
-- Columns: CensusDate, StationID, Station, InHouse, Admitted, Discharged.
DELETE FROM PATIENT_DATA..tbAdmCensusByStation
 WHERE CensusDate = CONVERT(datetime, REPLACE(@CensusDate, '/', '-')) AND StationID = @StationID;
INSERT INTO PATIENT_DATA..tbAdmCensusByStation (CensusDate, StationID, InHouse, Admitted, Discharged, RecordedAt)
SELECT CONVERT(datetime, REPLACE(@CensusDate, '/', '-')), @StationID,
       ISNULL(SUM(CASE WHEN p.DcrDate IS NULL
                         OR p.DcrDate >= DATEADD(day, 1, CONVERT(datetime, REPLACE(@CensusDate, '/', '-'))) THEN 1 ELSE 0 END), 0),
       ISNULL(SUM(CASE WHEN p.AdmDate >= CONVERT(datetime, REPLACE(@CensusDate, '/', '-')) THEN 1 ELSE 0 END), 0),
       ISNULL(SUM(CASE WHEN p.DcrDate < DATEADD(day, 1, CONVERT(datetime, REPLACE(@CensusDate, '/', '-'))) THEN 1 ELSE 0 END), 0),
       GETDATE()
  FROM PATIENT_DATA..tbPatient p
  CROSS JOIN BUILD_FILE..tbCoRoom r
 WHERE r.RoomID = p.RoomID
   AND r.StationID = @StationID
   AND p.AdmDate < DATEADD(day, 1, CONVERT(datetime, REPLACE(@CensusDate, '/', '-')))
   AND (p.DcrDate IS NULL OR p.DcrDate >= CONVERT(datetime, REPLACE(@CensusDate, '/', '-')));
SELECT c.CensusDate, c.StationID, ISNULL(s.Station, c.StationID) AS Station, c.InHouse, c.Admitted, c.Discharged
  FROM PATIENT_DATA..tbAdmCensusByStation c
  LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = c.StationID
 WHERE c.CensusDate = CONVERT(datetime, REPLACE(@CensusDate, '/', '-')) AND c.StationID = @StationID
