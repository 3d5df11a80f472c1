-- params: @IDNum
-- Laboratory direct charging: bills the patient's pending laboratory requests
-- not billed yet under one laboratory reference number ("L" and the first
-- request number of the batch).
INSERT INTO STATION..tbNurse_DepartmentCharging (UserID, IDNum, RevenueID, RequestNum, ReferenceNum, Amount, TransDate)
SELECT c.UserID, c.IDNum, 'LB', c.RequestNum, b.ReferenceNum, ISNULL(c.Amount, 0), GETDATE()
  FROM STATION..tbNurseCommunicationFile c
  JOIN (SELECT CONCAT('L', MIN(RequestNum)) AS ReferenceNum FROM STATION..tbNurseCommunicationFile
         WHERE IDNum = @IDNum AND RevenueID = 'LB' AND ISNULL(RecordStatus, '') = '' AND ISNULL(ReferenceNum, '') = '') b
 WHERE c.IDNum = @IDNum AND c.RevenueID = 'LB' AND ISNULL(c.RecordStatus, '') = '' AND ISNULL(c.ReferenceNum, '') = '';
INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID)
SELECT c.IDNum, c.HospNum, 'LB', c.ItemID, c.Description, d.ReferenceNum, GETDATE(), c.Quantity, ISNULL(c.Amount, 0), c.UserID, c.StationID
  FROM STATION..tbNurseCommunicationFile c
  JOIN STATION..tbNurse_DepartmentCharging d ON d.RequestNum = c.RequestNum AND d.RevenueID = 'LB'
 WHERE c.IDNum = @IDNum AND c.RevenueID = 'LB' AND c.PatientType = 'I' AND ISNULL(c.ReferenceNum, '') = '';
INSERT INTO BILLING..tbBillOPDailyOut (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID)
SELECT c.IDNum, c.HospNum, 'LB', c.ItemID, c.Description, d.ReferenceNum, GETDATE(), c.Quantity, ISNULL(c.Amount, 0), c.UserID, c.StationID
  FROM STATION..tbNurseCommunicationFile c
  JOIN STATION..tbNurse_DepartmentCharging d ON d.RequestNum = c.RequestNum AND d.RevenueID = 'LB'
 WHERE c.IDNum = @IDNum AND c.RevenueID = 'LB' AND ISNULL(c.PatientType, '') <> 'I' AND ISNULL(c.ReferenceNum, '') = '';
UPDATE STATION..tbNurseCommunicationFile
   SET ReferenceNum = (SELECT d.ReferenceNum FROM STATION..tbNurse_DepartmentCharging d
                        WHERE d.RequestNum = tbNurseCommunicationFile.RequestNum AND d.RevenueID = 'LB')
 WHERE IDNum = @IDNum AND RevenueID = 'LB' AND ISNULL(RecordStatus, '') = '' AND ISNULL(ReferenceNum, '') = ''
