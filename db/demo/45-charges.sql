-- What the station charges from: the oxygen department and its services,
-- tank readings, the medicines and supplies of the pharmacy and central
-- supply with their selling prices, company prices, the station's mark-ups
-- and the AR codes of the departments the station charges. Item codes of
-- this area: OX0xx, OR01x, PH00xx, CS00xx.

-- Oxygen is charged by the station as a service of its own department (the
-- demo hospital charges the PSI consumed, so OX001 is priced per PSI); the
-- operating room's procedures are charged from the station too.
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, DRCR, LGRP, LocationID, DRActive, RecordStatus, IsPackage)
SELECT 'OX', 'OXYGEN', 'D', NULL, '', 'y', 'A', 0
 WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = 'OX');
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, DRCR, LGRP, LocationID, DRActive, RecordStatus, IsPackage)
SELECT 'OR', 'OPERATING ROOM', 'D', NULL, '', 'y', 'A', 0
 WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = 'OR');
INSERT INTO BUILD_FILE..tbCoOtherRevenue
    (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, ORSection, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES
    ('OR010', 'OR', 'RECOVERY ROOM USE (PER HOUR)', 'SRV', NULL, 450, 500, 550, 600, 650, 350, 700, 480, 500),
    ('OR011', 'OR', 'STERILE INSTRUMENT PACK', 'SRV', NULL, 1250, 1350, 1450, 1550, 1650, 1000, 1750, 1300, 1350);
INSERT INTO BUILD_FILE..tbCoOtherRevenue
    (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, ORSection, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES
    ('OX001', 'OX', 'OXYGEN (PER PSI)', 'SRV', NULL, 2, 2.2, 2.4, 2.6, 2.8, 1.5, 3, 2.1, 2.2),
    ('OX002', 'OX', 'OXYGEN BY NASAL CANNULA (PER HOUR)', 'SRV', NULL, 120, 130, 140, 150, 160, 90, 170, 125, 130);

-- Tank 101 continues at 1750 PSI; 102 was used up and refilled.
INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR) VALUES
    ('OX001', '101', DATEADD(hour, -30, GETDATE()), 2200, 2000),
    ('OX001', '101', DATEADD(hour, -6, GETDATE()), 2000, 1750),
    ('OX001', '102', DATEADD(hour, -20, GETDATE()), 300, 0);

-- Medicines of the pharmacy and supplies of the central supply (their stock
-- is written by the checks' demo rows), and the station's own items.
INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, Unit, ReorderLevel, Status, GenericName)
SELECT 'PH0001', 'SYNTOCINON 10 IU/ML AMPULE', 'AMP', 20, 'A', 'OXYTOCIN'
 WHERE NOT EXISTS (SELECT 1 FROM INVENTORY..tbInvMaster WHERE ItemID = 'PH0001');
INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, Unit, ReorderLevel, Status, GenericName)
SELECT 'PH0002', 'METHERGIN 0.2 MG/ML AMPULE', 'AMP', 10, 'A', 'METHYLERGOMETRINE'
 WHERE NOT EXISTS (SELECT 1 FROM INVENTORY..tbInvMaster WHERE ItemID = 'PH0002');
INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, Unit, ReorderLevel, Status, GenericName)
SELECT 'PH0003', 'CEFUROXIME 750 MG VIAL', 'VIAL', 10, 'I', 'CEFUROXIME'
 WHERE NOT EXISTS (SELECT 1 FROM INVENTORY..tbInvMaster WHERE ItemID = 'PH0003');
INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, Unit, ReorderLevel, Status, GenericName)
SELECT 'CS0001', 'SURGICAL GAUZE 4X4', 'PC', 100, 'A', NULL
 WHERE NOT EXISTS (SELECT 1 FROM INVENTORY..tbInvMaster WHERE ItemID = 'CS0001');
INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, Unit, ReorderLevel, Status, GenericName)
SELECT 'CS0002', 'ADULT DIAPER', 'PC', 20, 'A', NULL
 WHERE NOT EXISTS (SELECT 1 FROM INVENTORY..tbInvMaster WHERE ItemID = 'CS0002');

UPDATE INVENTORY..tbInvOnHand SET SellingPriceIn = 155, SellingPriceOut = 170 WHERE ItemID IN ('PH0001', 'DF0001');
UPDATE INVENTORY..tbInvOnHand SET SellingPriceIn = 98.5, SellingPriceOut = 110 WHERE ItemID IN ('PH0002', 'DF0002');
UPDATE INVENTORY..tbInvOnHand SET SellingPriceIn = 420, SellingPriceOut = 450 WHERE ItemID IN ('PH0003', 'DF0003');
UPDATE INVENTORY..tbInvOnHand SET SellingPriceIn = 380, SellingPriceOut = 400 WHERE ItemID = 'DF0004';
UPDATE INVENTORY..tbInvOnHand SET SellingPriceIn = 130, SellingPriceOut = 140 WHERE ItemID = 'DF0005';
UPDATE INVENTORY..tbInvOnHand SET SellingPriceIn = 12.75, SellingPriceOut = 14 WHERE ItemID = 'CS0001';
UPDATE INVENTORY..tbInvOnHand SET SellingPriceIn = 45, SellingPriceOut = 48 WHERE ItemID IN ('CS0002', 'VS0001', 'VS0002');
UPDATE INVENTORY..tbInvOnHand SET SellingPriceIn = 85, SellingPriceOut = 90 WHERE ItemID IN ('VS0003', 'VS0004');

INSERT INTO INVENTORY..tbInvCompanyPrice (ItemID, LocationID, CompanyPrice) VALUES
    ('PH0001', '20', 140), ('CS0001', '21', 11.5);

-- The station's mark-ups (the older table holds factors).
INSERT INTO STATION..tbDRMarkUp (Description, MarkUp, Operation, Status) VALUES
    ('EMERGENCY PROCEDURE 30%', 0.3, '*', 'A'),
    ('AFTER-HOURS FLAT 150.00', 150, '+', 'A'),
    ('OLD HOLIDAY RATE 50%', 0.5, '*', 'I');
INSERT INTO STATION..tbMarkUp (MarkupName, MarkUp) VALUES
    ('30% ADDITIONAL', 1.3),
    ('50% ADDITIONAL', 1.5);

UPDATE STATION..tbNursing_Settings SET ORDRMealDoctors = 0;

-- AR codes of the departments the station charges.
INSERT INTO BUILD_FILE..tbCoARCode (RevenueID, DepartmentID, TransType, ARCode) VALUES
    ('OX', 'DR', '1', '1100-OX'), ('OX', 'DR', '2', '1190-OX'), ('OR', 'DR', '1', '1100-OR'),
    ('PH', 'DR', '1', '1130-PH'), ('CS', 'DR', '1', '1130-CS'),
    ('DF', 'DR', '1', '1130-DF'), ('VS', 'DR', '1', '1130-VS'),
    ('MD', 'DR', '1', '2100-MD'), ('XR', 'DR', '1', '1100-XR'), ('US', 'DR', '1', '1100-US');
