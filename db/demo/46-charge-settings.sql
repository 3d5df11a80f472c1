-- The station's charge settings: the stepping counter of the charge-slip
-- sequence setting, and the station's own mark-up table in use (its rows
-- are in 45-charges.sql), which shows "Mark Up Settings" in the File menu.
UPDATE STATION..tbNurseSetup SET status = '1' WHERE Field = 'UseNewDRMarkUp';
INSERT INTO STATION..tbCLChargeSlip (Chargeslip) VALUES (1);

-- The nurses work for the Delivery Room; the supervisor (N010) for every
-- station, so she may search another station in the charge-slip setting.
UPDATE PASSWORD..tbPasswordMain SET Station = 'DR' WHERE OriginalDepartment = '82';
UPDATE PASSWORD..tbPasswordMain SET Station = 'ALL' WHERE EmployeeID = 'N010';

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

-- The station's packages (codes NSD1, CSP1, OLD1) and their items.
INSERT INTO BUILD_FILE..tbCoPackage (PackageID, DepartmentID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, Status) VALUES
    ('NSD1', 'DR', 'NORMAL DELIVERY PACKAGE', 12500, 14000, 15500, 17000, 18500, 11000, 20000, 13000, 'A'),
    ('CSP1', 'DR', 'CORD CARE AND MONITORING PACKAGE', 2500, 2800, 3100, 3400, 3700, 2200, 4000, 2600, 'A'),
    ('OLD1', 'DR', 'FORMER LABOR PACKAGE', 9000, 9500, 10000, 10500, 11000, 8000, 11500, 9200, 'I');
INSERT INTO BUILD_FILE..tbCoPackageItems
    (PackageID, DepartmentID, RevenueID, ItemID, Description, Quantity, LocationID, InventoryDept, PackageDescription, UserID, TransDate, RecordStatus) VALUES
    ('NSD1', 'DR', 'DR', 'DR002', 'DELIVERY ROOM FEE', '1', '', '', 'NORMAL DELIVERY PACKAGE', 'N010', DATEADD(day, -30, GETDATE()), 'A'),
    ('NSD1', 'DR', 'DF', 'DF0001', 'OXYTOCIN 10 IU/ML AMPULE', '2', 'DR-DF', 'PH', 'NORMAL DELIVERY PACKAGE', 'N010', DATEADD(day, -30, GETDATE()), 'A'),
    ('NSD1', 'DR', 'VS', 'VS0002', 'UMBILICAL CORD CLAMP', '1', 'DR-VS', 'CS', 'NORMAL DELIVERY PACKAGE', 'N010', DATEADD(day, -30, GETDATE()), 'A'),
    ('NSD1', 'DR', 'LB', 'CBC', 'COMPLETE BLOOD COUNT', '1', '', '', 'NORMAL DELIVERY PACKAGE', 'N010', DATEADD(day, -30, GETDATE()), 'A'),
    ('CSP1', 'DR', 'DR', 'DR004', 'FETAL MONITORING (CTG)', '1', '', '', 'CORD CARE AND MONITORING PACKAGE', 'N010', DATEADD(day, -20, GETDATE()), 'A'),
    ('CSP1', 'DR', 'VS', 'VS0001', 'STERILE GLOVES SIZE 7', '4', 'DR-VS', 'CS', 'CORD CARE AND MONITORING PACKAGE', 'N010', DATEADD(day, -20, GETDATE()), 'A'),
    ('CSP1', 'DR', 'LB', 'FBS', 'FASTING BLOOD SUGAR', '1', '', '', 'CORD CARE AND MONITORING PACKAGE', 'N010', DATEADD(day, -20, GETDATE()), 'A'),
    ('CSP1', 'DR', 'VS', 'VS0004', 'CHROMIC CATGUT 2-0', '2', 'DR-VS', 'CS', 'CORD CARE AND MONITORING PACKAGE', 'N010', DATEADD(day, -40, GETDATE()), 'I');
