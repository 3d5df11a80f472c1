-- params: @IDNum, @UserID
-- Direct charging of the department: bills the patient's pending CT requests
-- of this user that are not billed yet, under their request numbers.
INSERT INTO STATION..tbNurse_DepartmentCharging (UserID, IDNum, RevenueID, RequestNum, ReferenceNum, Amount, TransDate)
SELECT @UserID, IDNum, RevenueID, RequestNum, RequestNum, ISNULL(Amount, 0), GETDATE()
  FROM STATION..tbNurseCommunicationFile
 WHERE IDNum = @IDNum AND UserID = @UserID AND RevenueID = 'CT'
   AND ISNULL(RecordStatus, '') = '' AND ISNULL(ReferenceNum, '') = '';
INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID)
SELECT IDNum, HospNum, RevenueID, ItemID, Description, RequestNum, GETDATE(), Quantity, ISNULL(Amount, 0), UserID, StationID
  FROM STATION..tbNurseCommunicationFile
 WHERE IDNum = @IDNum AND UserID = @UserID AND RevenueID = 'CT' AND PatientType = 'I'
   AND ISNULL(RecordStatus, '') = '' AND ISNULL(ReferenceNum, '') = '';
INSERT INTO BILLING..tbBillOPDailyOut (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID)
SELECT IDNum, HospNum, RevenueID, ItemID, Description, RequestNum, GETDATE(), Quantity, ISNULL(Amount, 0), UserID, StationID
  FROM STATION..tbNurseCommunicationFile
 WHERE IDNum = @IDNum AND UserID = @UserID AND RevenueID = 'CT' AND ISNULL(PatientType, '') <> 'I'
   AND ISNULL(RecordStatus, '') = '' AND ISNULL(ReferenceNum, '') = '';
UPDATE STATION..tbNurseCommunicationFile
   SET ReferenceNum = RequestNum
 WHERE IDNum = @IDNum AND UserID = @UserID AND RevenueID = 'CT'
   AND ISNULL(RecordStatus, '') = '' AND ISNULL(ReferenceNum, '') = ''
