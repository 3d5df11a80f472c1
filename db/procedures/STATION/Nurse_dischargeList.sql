-- params: @StationID, @ListDate
-- Prepares the discharge report of a station for one day (the date as
-- "MM/DD/YYYY"): the admissions in the station's rooms and the station's
-- out-patient visits discharged that day replace the calling workstation's
-- rows of STATION..tbNurseDischargeList, which the report prints.
-- Columns: IDNum, HospNum, PatientName, PatientType, RoomID, AdmDate, DcrDate, Doctor, Diagnosis.
DELETE FROM STATION..tbNurseDischargeList WHERE HostName = HOST_NAME();
INSERT INTO STATION..tbNurseDischargeList
    (HostName, StationID, ListDate, IDNum, HospNum, PatientName, PatientType, RoomID, AdmDate, DcrDate, Doctor, Diagnosis, PreparedAt)
SELECT HOST_NAME(), @StationID, CONVERT(datetime, @ListDate), p.IDNum, p.HospNum,
       CONCAT(m.LastName, ', ', m.FirstName, ' ', m.MiddleName), 'I', p.RoomID, p.AdmDate, p.DcrDate,
       CASE WHEN d.DoctorID IS NULL THEN '' ELSE CONCAT('DR. ', d.FirstName, ' ', d.LastName) END,
       ISNULL(h.FinalDiagnosis, h.ADMDiagnosis), GETDATE()
  FROM BUILD_FILE..tbCoRoom r
  JOIN PATIENT_DATA..tbPatient p ON p.RoomID = r.RoomID
  LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum
  LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = p.AttendingDr1
  LEFT JOIN PATIENT_DATA..tbPatientHistory h ON h.IDNum = p.IDNum
 WHERE r.StationID = @StationID
   AND p.DcrDate >= CONVERT(datetime, @ListDate)
   AND p.DcrDate < DATEADD(day, 1, CONVERT(datetime, @ListDate));
INSERT INTO STATION..tbNurseDischargeList
    (HostName, StationID, ListDate, IDNum, HospNum, PatientName, PatientType, RoomID, AdmDate, DcrDate, Doctor, Diagnosis, PreparedAt)
SELECT HOST_NAME(), @StationID, CONVERT(datetime, @ListDate), o.IDNum, o.HospNum,
       CONCAT(m.LastName, ', ', m.FirstName, ' ', m.MiddleName), 'O', 'OPD', o.AdmDate, o.DcrDate,
       CASE WHEN d.DoctorID IS NULL THEN '' ELSE CONCAT('DR. ', d.FirstName, ' ', d.LastName) END,
       ISNULL(h.FinalDiagnosis, h.Diagnosis), GETDATE()
  FROM PATIENT_DATA..tbOutPatient o
  LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum
  LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = o.Doctor1
  LEFT JOIN PATIENT_DATA..tbOutPatientHistory h ON h.IDNum = o.IDNum
 WHERE o.StationID = @StationID
   AND o.DcrDate >= CONVERT(datetime, @ListDate)
   AND o.DcrDate < DATEADD(day, 1, CONVERT(datetime, @ListDate));
SELECT IDNum, HospNum, PatientName, PatientType, RoomID, AdmDate, DcrDate, Doctor, Diagnosis
  FROM STATION..tbNurseDischargeList
 WHERE HostName = HOST_NAME()
 ORDER BY DcrDate
