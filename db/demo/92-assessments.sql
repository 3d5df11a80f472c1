-- Cash assessments of the OPD cash visit 400202B: one the cashier has
-- processed ("Given") and one still open, so the window's list can show,
-- reprint and revoke them.
INSERT INTO STATION..tbDRAssessment
    (IDNum, HospNum, AssessType, RevenueID, ItemID, Description, AssessNum, Quantity, Amount, UserID, AssessDate, StationID, Status, Remarks) VALUES
    ('400202B', '400010', 'A', 'OR', 'OR010', 'RECOVERY ROOM USE (PER HOUR)', 'DR199', 1, 450, 'N001', DATEADD(minute, 620, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'DR', 'Given', ''),
    ('400202B', '400010', 'A', 'OR', 'OR011', 'STERILE INSTRUMENT PACK', 'DR200', 1, 1250, 'N001', DATEADD(minute, 640, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'DR', '', '');

INSERT INTO BUILD_FILE..tbCoARCode (RevenueID, DepartmentID, TransType, ARCode) VALUES
    ('OR', 'ERM', '1', '1150-OR'), ('OX', 'ERM', '1', '1150-OX'), ('CS', 'ERM', '1', '1150-CS');
