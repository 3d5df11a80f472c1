-- The station's charge settings: the stepping counter of the charge-slip
-- sequence setting, and the station's own mark-up table in use (its rows
-- are in 45-charges.sql), which shows "Mark Up Settings" in the File menu.
UPDATE STATION..tbNurseSetup SET status = '1' WHERE Field = 'UseNewDRMarkUp';
INSERT INTO STATION..tbCLChargeSlip (Chargeslip) VALUES (1);

-- Maricel Dela Rosa (400001, admission 400101) has a fund: two deposits,
-- a payment from it on her bill and a part the billing used elsewhere.
INSERT INTO BILLING..tbParsCDFTransaction (hospnum, amount, TransDate, Remarks) VALUES
    ('400001', 5000, DATEADD(day, -1, GETDATE()), 'DEPOSIT'),
    ('400001', 2500, GETDATE(), 'DEPOSIT');
INSERT INTO BILLING..tbParsCDFUtilized (hospnum, amount, TransDate) VALUES
    ('400001', 500, GETDATE());
INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity, Amount, UserID, StationID) VALUES
    ('400101', '400001', 'RM', 'DR-01', 'ROOM AND BOARD', 'RB400101', GETDATE(), 1, 3000, 'B001', 'BL'),
    ('400101', '400001', 'CP', '', 'PAYMENT FROM FUND', 'CDF0001', GETDATE(), 1, -1500, 'B001', 'BL');
