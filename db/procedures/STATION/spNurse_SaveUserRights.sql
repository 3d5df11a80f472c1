-- params: @EmployeeID, @EmployeeRights, @EditedBy
-- Replaces an employee's rights text ("|1|3|13"; empty for none) and logs
-- who changed it.
UPDATE STATION..tbNurseUserRights SET EmployeeRights = @EmployeeRights WHERE EmployeeID = @EmployeeID;
INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights)
SELECT @EmployeeID, @EmployeeRights
 WHERE NOT EXISTS (SELECT 1 FROM STATION..tbNurseUserRights WHERE EmployeeID = @EmployeeID);
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID)
VALUES (@EmployeeID, GETDATE(), CONCAT('UPDATE USER RIGHTS: ', @EmployeeRights), @EditedBy, HOST_NAME(), 'DR')
