-- params: @IDNum, @UserID, @NoticeDate, @OrderedDate, @BillUpTo, @OperationDate, @FinalDiagnosis, @Procedures, @MedicalFees, @Remarks, @RecordStatus, @PatientName, @PatientType
-- Sends the discharge order of an admission or visit: the stored order is
-- replaced, unless Billing has printed its processing sheet ('P') or it was
-- revoked ('R') meanwhile. An order without operation has a Null
-- OperationDate. RowsChanged: 1 sent, 0 refused.
INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, HospNum, StationID)
SELECT @IDNum,
       COALESCE((SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = @IDNum),
                (SELECT HospNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = @IDNum)),
       'DR'
 WHERE NOT EXISTS (SELECT 1 FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = @IDNum);
UPDATE STATION..TBNURSEDISCHARGENOTICE
   SET RecordStatus = @RecordStatus, Noticedate = @NoticeDate, OrderedDate = @OrderedDate, BillUpTo = @BillUpTo,
       OperationDate = @OperationDate, FinalDiagnosis = @FinalDiagnosis, Procedures = @Procedures,
       MedicalFees = @MedicalFees, Remarks = @Remarks, PatientName = @PatientName, PatientType = @PatientType,
       UserID = @UserID,
       DischargeNurse = (SELECT CONCAT(LastName, ', ', FirstName) FROM PASSWORD..tbPasswordMain WHERE EmployeeID = @UserID)
 WHERE IDNum = @IDNum
   AND ISNULL(RecordStatus, '') NOT IN ('P', 'R');
SELECT changes() AS RowsChanged
