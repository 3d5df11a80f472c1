-- params: @RequestNum, @UserID, @Remarks
-- Revokes a request that is still pending; one that was processed or revoked
-- in the meantime is left as it is. RowsChanged tells which happened (1 or 0).
-- What its department charged for it at the sending comes off her bill as a
-- posted service is cancelled (STATION..Nurse_UpdateCharging): a line of the
-- opposite sign under the same reference, on the bill the charge went to,
-- with the reason. A request never charged changes no bill, and no more is
-- taken off than still stands of its charge (taken back in Post Charges).
-- The lines are written only while the request is pending, in the caller's
-- transaction with its status: revoked twice, it is taken off once.
-- The station log gets one line per item revoked, as the User Logs report
-- lists it under "Cancel Request": "CANCEL REQUEST: LB CBC: <reason>".
INSERT INTO BILLING..tbBillDailyBill
    (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID, ARCode, RoomID,
     Remarks, SupervisorCode)
SELECT x.IDNum, x.HospNum, x.RevenueID, x.ItemID, x.Description, x.RefNum, GETDATE(), -x.Quantity,
       -(CASE WHEN x.Standing < x.Charged THEN x.Standing ELSE x.Charged END), @UserID, x.StationID,
       (SELECT MAX(a.ARCode) FROM BUILD_FILE..tbCoARCode a
         WHERE a.RevenueID = x.RevenueID AND a.DepartmentID = x.StationID AND a.TransType = '2'),
       x.RoomID, @Remarks, ''
  FROM (SELECT c.IDNum, c.HospNum, c.RevenueID, c.ItemID, c.Description, d.ReferenceNum AS RefNum, ISNULL(c.Quantity, 0) AS Quantity,
               c.StationID, ISNULL(d.Amount, 0) AS Charged, p.RoomID,
               (SELECT SUM(b.Amount) FROM BILLING..tbBillDailyBill b
                 WHERE b.IDNum = c.IDNum AND b.ItemID = c.ItemID AND b.RefNum = d.ReferenceNum
                   AND ISNULL(b.Status, '') <> 'R') AS Standing
          FROM STATION..tbNurseCommunicationFile c
          JOIN STATION..tbNurse_DepartmentCharging d ON d.RequestNum = c.RequestNum AND d.RevenueID = c.RevenueID
          LEFT JOIN PATIENT_DATA..tbPatient p ON p.IDNum = c.IDNum
         WHERE c.RequestNum = @RequestNum AND ISNULL(c.RecordStatus, '') = '' AND c.PatientType = 'I') AS x
 WHERE x.Standing > 0;
INSERT INTO BILLING..tbBillOPDailyOut
    (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID, ARCode, RoomID,
     Remarks, SupervisorCode)
SELECT x.IDNum, x.HospNum, x.RevenueID, x.ItemID, x.Description, x.RefNum, GETDATE(), -x.Quantity,
       -(CASE WHEN x.Standing < x.Charged THEN x.Standing ELSE x.Charged END), @UserID, x.StationID,
       (SELECT MAX(a.ARCode) FROM BUILD_FILE..tbCoARCode a
         WHERE a.RevenueID = x.RevenueID AND a.DepartmentID = x.StationID AND a.TransType = '2'),
       'OPD/ER', @Remarks, ''
  FROM (SELECT c.IDNum, c.HospNum, c.RevenueID, c.ItemID, c.Description, d.ReferenceNum AS RefNum, ISNULL(c.Quantity, 0) AS Quantity,
               c.StationID, ISNULL(d.Amount, 0) AS Charged,
               (SELECT SUM(b.Amount) FROM BILLING..tbBillOPDailyOut b
                 WHERE b.IDNum = c.IDNum AND b.ItemID = c.ItemID AND b.RefNum = d.ReferenceNum
                   AND ISNULL(b.Status, '') <> 'R') AS Standing
          FROM STATION..tbNurseCommunicationFile c
          JOIN STATION..tbNurse_DepartmentCharging d ON d.RequestNum = c.RequestNum AND d.RevenueID = c.RevenueID
         WHERE c.RequestNum = @RequestNum AND ISNULL(c.RecordStatus, '') = '' AND ISNULL(c.PatientType, '') <> 'I') AS x
 WHERE x.Standing > 0;
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID)
SELECT IDNum, GETDATE(), CONCAT('CANCEL REQUEST: ', RevenueID, ' ', Description, ': ', @Remarks), @UserID, HOST_NAME(),
       StationID
  FROM STATION..tbNurseCommunicationFile
 WHERE RequestNum = @RequestNum
   AND ISNULL(RecordStatus, '') = '';
UPDATE STATION..tbNurseCommunicationFile
   SET RecordStatus = 'R', RevokeBy = @UserID, RevokeDate = GETDATE(), RevokeRemarks = @Remarks
 WHERE RequestNum = @RequestNum
   AND ISNULL(RecordStatus, '') = '';
SELECT changes() AS RowsChanged
