-- params: @HospNum, @IDNum, @OperatingNum
-- One operating chart of an admission or visit, with the names of its staff
-- (doctors "LAST, FIRST", employees "LAST, FIRST") and the description of its
-- procedure. No row when the chart does not exist. The hospital number only
-- narrows the search when the chart has one.
SELECT c.SurgeonID1, c.SurgeonID2, c.SurgeonID3, c.SnurseID1, c.SnurseID2, c.CnurseID1, c.CnurseID2,
       c.AnestheID, c.Anesthesia, c.OperationTime1, c.OperationTime2, c.AnesthesiaTime, c.OperationDate,
       c.PatientIn, c.PatientOut, c.OperationDateEnd, c.Anesth1, c.Anesth2,
       (SELECT CONCAT(d.LastName, ', ', d.FirstName) FROM BUILD_FILE..tbCoDoctor AS d WHERE d.DoctorID = c.Anesth1) AS Anesth1Name,
       (SELECT CONCAT(d.LastName, ', ', d.FirstName) FROM BUILD_FILE..tbCoDoctor AS d WHERE d.DoctorID = c.Anesth2) AS Anesth2Name,
       c.Nurse3,
       (SELECT CONCAT(e.LastName, ', ', e.FirstName) FROM PASSWORD..tbPasswordMain AS e WHERE e.EmployeeID = c.Nurse3) AS Nurse3Name,
       c.AROD, c.Remarks,
       (SELECT CONCAT(d.LastName, ', ', d.FirstName) FROM BUILD_FILE..tbCoDoctor AS d WHERE d.DoctorID = c.AROD) AS ARODoctor,
       (SELECT CONCAT(d.LastName, ', ', d.FirstName) FROM BUILD_FILE..tbCoDoctor AS d WHERE d.DoctorID = c.SurgeonID1) AS Surgeon1,
       (SELECT CONCAT(d.LastName, ', ', d.FirstName) FROM BUILD_FILE..tbCoDoctor AS d WHERE d.DoctorID = c.SurgeonID2) AS Surgeon2,
       (SELECT CONCAT(d.LastName, ', ', d.FirstName) FROM BUILD_FILE..tbCoDoctor AS d WHERE d.DoctorID = c.SurgeonID3) AS Surgeon3,
       (SELECT CONCAT(e.LastName, ', ', e.FirstName) FROM PASSWORD..tbPasswordMain AS e WHERE e.EmployeeID = c.SnurseID1) AS SNurse1,
       (SELECT CONCAT(e.LastName, ', ', e.FirstName) FROM PASSWORD..tbPasswordMain AS e WHERE e.EmployeeID = c.SnurseID2) AS SNurse2,
       (SELECT CONCAT(e.LastName, ', ', e.FirstName) FROM PASSWORD..tbPasswordMain AS e WHERE e.EmployeeID = c.CnurseID1) AS CNurse1,
       (SELECT CONCAT(e.LastName, ', ', e.FirstName) FROM PASSWORD..tbPasswordMain AS e WHERE e.EmployeeID = c.CnurseID2) AS CNurse2,
       (SELECT CONCAT(d.LastName, ', ', d.FirstName) FROM BUILD_FILE..tbCoDoctor AS d WHERE d.DoctorID = c.AnestheID) AS Anesthesiologist,
       ISNULL((SELECT r.OtherRevenue FROM BUILD_FILE..tbCoOtherRevenue AS r
                WHERE r.OtherRevenueID = c.ProcedureID AND r.OtherSectionID = 'OR'),
              (SELECT MIN(r.OtherRevenue) FROM BUILD_FILE..tbCoOtherRevenue AS r
                WHERE r.OtherRevenueID = c.ProcedureID)) AS Procedures,
       c.CNOthers, c.SNOthers, c.ORNumber, c.Prophylaxis, c.PHICCODE AS PHICCode, c.OtherSurgeons,
       c.prod, c.psod, c.procnd, c.psoc, c.meds, c.drains, c.pf, c.ot, c.Opfindings, c.SpecificDesc,
       c.Category, c.SC, c.Instrument, c.Sutures, c.AnesthesiaEndTime
  FROM STATION..tbDRChart AS c
 WHERE c.OPERATINGNUM = @OperatingNum AND c.IDNUM = @IDNum
   AND (ISNULL(c.HOSPNUM, '') = '' OR c.HOSPNUM = @HospNum)
