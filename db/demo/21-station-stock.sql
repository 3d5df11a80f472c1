-- The station's own stock: medicines (revenue "DF") and supplies ("VS")
-- kept in the Delivery Room, their stock on hand and what was issued.

INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, DRCR, LGRP, LocationID, DRActive, RecordStatus, IsPackage) VALUES
    ('DF', 'STATION MEDICINES', 'D', 'P', 'DR-DF', 'y', 'A', 0),
    ('VS', 'STATION SUPPLIES', 'D', 'S', 'DR-VS', 'y', 'A', 0);

INSERT INTO INVENTORY..tbInvLocation (LocationID, Description, InventoryType) VALUES
    ('DR-DF', 'DELIVERY ROOM MEDICINES', 'P'),
    ('DR-VS', 'DELIVERY ROOM SUPPLIES', 'C');

INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, Unit, ReorderLevel, Status) VALUES
    ('DF0001', 'OXYTOCIN 10 IU/ML AMPULE', 'AMP', 20, 'A'),
    ('DF0002', 'METHYLERGONOVINE 0.2 MG/ML AMPULE', 'AMP', 10, 'A'),
    ('DF0003', 'LIDOCAINE 2% 50 ML VIAL', 'VIAL', 5, 'A'),
    ('DF0004', 'CEFAZOLIN 1 G VIAL', 'VIAL', 10, 'A'),
    ('DF0005', 'MAGNESIUM SULFATE 50% 2 ML AMPULE', 'AMP', 12, 'A'),
    ('VS0001', 'STERILE GLOVES SIZE 7', 'PAIR', 50, 'A'),
    ('VS0002', 'UMBILICAL CORD CLAMP', 'PC', 30, 'A'),
    ('VS0003', 'IV CANNULA G18', 'PC', 20, 'A'),
    ('VS0004', 'CHROMIC CATGUT 2-0', 'PC', 15, 'A');

-- The opening stock: the issues below leave 48, 6, 9, 25 and 12 of the
-- medicines and 120, 18, 44 and 30 of the supplies on hand.
INSERT INTO INVENTORY..tbInvOnHand (LocationID, ItemID, OnHand) VALUES
    ('DR-DF', 'DF0001', 54), ('DR-DF', 'DF0002', 6), ('DR-DF', 'DF0003', 10),
    ('DR-DF', 'DF0004', 25), ('DR-DF', 'DF0005', 16),
    ('DR-VS', 'VS0001', 126), ('DR-VS', 'VS0002', 20), ('DR-VS', 'VS0003', 44), ('DR-VS', 'VS0004', 30);

INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum, Quantity, Amount, UserID, LocationID, RoomID, RevenueID, PatientType) VALUES
    ('20260011', '2026120011', 'DF0001', '2026-12-01 10:05:00', 'C200001', 2, 310, 'N002', 'DR-DF', 'DR-01', 'DF', 'I'),
    ('20260011', '2026120011', 'DF0005', '2026-12-01 10:05:00', 'C200001', 4, 520, 'N002', 'DR-DF', 'DR-01', 'DF', 'I'),
    ('20260014', '2026120014', 'DF0001', '2026-12-02 14:40:00', 'C200002', 1, 155, 'N003', 'DR-DF', 'DR-02', 'DF', 'I'),
    ('20260014', '2026120014', 'DF0003', '2026-12-02 14:40:00', 'C200002', 1, 420, 'N003', 'DR-DF', 'DR-02', 'DF', 'I'),
    ('20260014', '2026120014', 'VS0002', '2026-12-02 14:45:00', 'C200003', 2, 90, 'N003', 'DR-VS', 'DR-02', 'VS', 'I'),
    ('20260014', '2026120014', 'VS0001', '2026-12-02 14:45:00', 'C200003', 6, 270, 'N003', 'DR-VS', 'DR-02', 'VS', 'I'),
    ('20260011', '2026120011', 'DF0001', '2026-11-28 08:15:00', 'C199987', 3, 465, 'N001', 'DR-DF', 'DR-01', 'DF', 'I');
