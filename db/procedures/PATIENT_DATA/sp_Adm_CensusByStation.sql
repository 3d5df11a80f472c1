-- params: @CensusDate, @StationID
-- Records the census of a station for one day (the date as "yyyy/mm/dd"):
-- the admissions in the station's rooms at the end of the day, those
-- admitted and those discharged that day. The day's row of the station in
-- PATIENT_DATA..tbAdmCensusByStation is replaced. All three are counted in
-- one reading of the station's stays not discharged before the day began:
-- its rooms, and in each room the stays not discharged and those discharged
-- since (two arms, so that the room-and-discharge-date index finds both),
-- not every stay the rooms ever had nor every stay in the house.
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
  FROM (SELECT s.AdmDate, s.DcrDate
          FROM BUILD_FILE..tbCoRoom r
          CROSS JOIN PATIENT_DATA..tbPatient s
         WHERE r.StationID = @StationID AND s.RoomID = r.RoomID AND s.DcrDate IS NULL
           AND s.AdmDate < DATEADD(day, 1, CONVERT(datetime, REPLACE(@CensusDate, '/', '-')))
        UNION ALL
        SELECT s.AdmDate, s.DcrDate
          FROM BUILD_FILE..tbCoRoom r
          CROSS JOIN PATIENT_DATA..tbPatient s
         WHERE r.StationID = @StationID AND s.RoomID = r.RoomID
           AND s.DcrDate >= CONVERT(datetime, REPLACE(@CensusDate, '/', '-'))
           AND s.AdmDate < DATEADD(day, 1, CONVERT(datetime, REPLACE(@CensusDate, '/', '-')))) AS p;
SELECT c.CensusDate, c.StationID, ISNULL(s.Station, c.StationID) AS Station, c.InHouse, c.Admitted, c.Discharged
  FROM PATIENT_DATA..tbAdmCensusByStation c
  LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = c.StationID
 WHERE c.CensusDate = CONVERT(datetime, REPLACE(@CensusDate, '/', '-')) AND c.StationID = @StationID
