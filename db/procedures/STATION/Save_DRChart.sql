-- params: @HospNum, @IDNum, @TransDate, @UserID, @SurgeonID1, @SurgeonID2, @SurgeonID3, @SnurseID1, @SnurseID2, @CnurseID1, @CnurseID2, @AnestheID, @Anesthesia, @OperationDate, @OperationTime1, @OperationTime2, @ProcedureID, @Category, @SC, @prod, @psod, @procnd, @psoc, @meds, @drains, @pf, @ot, @PatientType, @StationID, @RefNum, @OperatingNum, @EntryTime, @AnesthesiaTime, @AROD, @Remarks, @PHICCode, @PatientIn, @PatientOut, @ORNumber, @Opfindings, @Anesth1, @Anesth2, @Nurse3, @CNOthers, @SNOthers, @RVSUnit, @OtherSurgeons
-- Stores one operating chart. @OperatingNum 0 (or empty) makes a new row,
-- which gets the next OPERATINGNUM; any other number rewrites that row.
-- Dates and times come as values or as month-first text; a time alone is
-- kept on 1900-01-01. The chart's number comes back as OperatingNum.
UPDATE STATION..tbDRChart
   SET HOSPNUM = @HospNum,
       IDNUM = @IDNum,
       TRANSDATE = CONVERT(datetime, NULLIF(@TransDate, '')),
       USERID = @UserID,
       SurgeonID1 = @SurgeonID1,
       SurgeonID2 = @SurgeonID2,
       SurgeonID3 = @SurgeonID3,
       SnurseID1 = @SnurseID1,
       SnurseID2 = @SnurseID2,
       CnurseID1 = @CnurseID1,
       CnurseID2 = @CnurseID2,
       AnestheID = @AnestheID,
       Anesthesia = @Anesthesia,
       OperationDate = CONVERT(datetime, NULLIF(@OperationDate, '')),
       OperationTime1 = CONVERT(datetime, NULLIF(@OperationTime1, '')),
       OperationTime2 = CONVERT(datetime, NULLIF(@OperationTime2, '')),
       ProcedureID = @ProcedureID,
       Category = @Category,
       SC = @SC,
       prod = @prod,
       psod = @psod,
       procnd = @procnd,
       psoc = @psoc,
       meds = @meds,
       drains = @drains,
       pf = @pf,
       ot = @ot,
       PatientType = @PatientType,
       StationID = @StationID,
       REFNUM = @RefNum,
       EntryTime = CONVERT(datetime, NULLIF(@EntryTime, '')),
       AnesthesiaTime = CONVERT(datetime, NULLIF(@AnesthesiaTime, '')),
       AROD = @AROD,
       Remarks = @Remarks,
       PHICCODE = @PHICCode,
       PatientIn = CONVERT(datetime, NULLIF(@PatientIn, '')),
       PatientOut = CONVERT(datetime, NULLIF(@PatientOut, '')),
       ORNumber = @ORNumber,
       Opfindings = @Opfindings,
       Anesth1 = @Anesth1,
       Anesth2 = @Anesth2,
       Nurse3 = @Nurse3,
       CNOthers = @CNOthers,
       SNOthers = @SNOthers,
       RVSUnit = @RVSUnit,
       OtherSurgeons = @OtherSurgeons
 WHERE OPERATINGNUM = @OperatingNum AND ISNULL(@OperatingNum, 0) <> 0;

INSERT INTO STATION..tbDRChart
    (HOSPNUM, IDNUM, TRANSDATE, USERID, SurgeonID1, SurgeonID2, SurgeonID3, SnurseID1, SnurseID2,
     CnurseID1, CnurseID2, AnestheID, Anesthesia, OperationDate, OperationTime1, OperationTime2,
     ProcedureID, Category, SC, prod, psod, procnd, psoc, meds, drains, pf, ot, PatientType, StationID,
     REFNUM, EntryTime, AnesthesiaTime, AROD, Remarks, PHICCODE, PatientIn, PatientOut, ORNumber,
     Opfindings, Anesth1, Anesth2, Nurse3, CNOthers, SNOthers, RVSUnit, OtherSurgeons)
SELECT @HospNum, @IDNum, CONVERT(datetime, NULLIF(@TransDate, '')), @UserID, @SurgeonID1, @SurgeonID2,
       @SurgeonID3, @SnurseID1, @SnurseID2, @CnurseID1, @CnurseID2, @AnestheID, @Anesthesia,
       CONVERT(datetime, NULLIF(@OperationDate, '')), CONVERT(datetime, NULLIF(@OperationTime1, '')),
       CONVERT(datetime, NULLIF(@OperationTime2, '')), @ProcedureID, @Category, @SC, @prod, @psod,
       @procnd, @psoc, @meds, @drains, @pf, @ot, @PatientType, @StationID, @RefNum,
       CONVERT(datetime, NULLIF(@EntryTime, '')), CONVERT(datetime, NULLIF(@AnesthesiaTime, '')), @AROD,
       @Remarks, @PHICCode, CONVERT(datetime, NULLIF(@PatientIn, '')),
       CONVERT(datetime, NULLIF(@PatientOut, '')), @ORNumber, @Opfindings, @Anesth1, @Anesth2, @Nurse3,
       @CNOthers, @SNOthers, @RVSUnit, @OtherSurgeons
 WHERE ISNULL(@OperatingNum, 0) = 0;

SELECT CASE WHEN ISNULL(@OperatingNum, 0) = 0 THEN SCOPE_IDENTITY() ELSE @OperatingNum END AS OperatingNum
