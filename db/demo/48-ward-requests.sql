-- The pharmacy (location "20") and the central supply ("21") as the ward
-- requests see them: their medicines and supplies with stock and prices, the
-- items tagged high alert or refrigerated, and the PNF list's entries.
INSERT INTO INVENTORY..tbInvLocation (LocationID, Description, InventoryType) VALUES
    ('20', 'PHARMACY', 'P'),
    ('21', 'CENTRAL SUPPLY', 'C');

INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, Unit, ReorderLevel, Status, GenericName) VALUES
    ('10001', 'OXYTOCIN 10 IU/ML AMPULE', 'AMP', 20, 'A', 'OXYTOCIN'),
    ('10002', 'MAGNESIUM SULFATE 50% 2 ML AMPULE', 'AMP', 10, 'A', 'MAGNESIUM SULFATE'),
    ('10003', 'METHYLERGONOVINE 0.2 MG/ML AMPULE', 'AMP', 10, 'A', 'METHYLERGONOVINE'),
    ('10004', 'CEFAZOLIN 1 G VIAL', 'VIAL', 10, 'A', 'CEFAZOLIN'),
    ('10005', 'PARACETAMOL 500 MG TABLET', 'TAB', 100, 'A', 'PARACETAMOL'),
    ('10006', 'MEFENAMIC ACID 500 MG CAPSULE', 'CAP', 50, 'A', 'MEFENAMIC ACID'),
    ('10007', 'AMPICILLIN 500 MG VIAL', 'VIAL', 10, 'I', 'AMPICILLIN'),
    ('20001', 'STERILE GLOVES SIZE 7', 'PAIR', 50, 'A', NULL),
    ('20002', 'IV CANNULA G18', 'PC', 20, 'A', NULL),
    ('20003', 'ADULT DIAPER', 'PC', 20, 'A', NULL),
    ('20004', 'UMBILICAL CORD CLAMP', 'PC', 30, 'A', NULL),
    ('20005', 'SURGICAL MASK', 'PC', 50, 'I', NULL);

-- The opening stock: what 49-returns.sql issues leaves 120, 40, 60 and 500
-- of the first medicines and 200, 80 and 60 of the first supplies on hand.
INSERT INTO INVENTORY..tbInvOnHand (LocationID, ItemID, OnHand, SellingPriceIn, SellingPriceOut) VALUES
    ('20', '10001', 124, 155, 170),
    ('20', '10002', 46, 130, 140),
    ('20', '10003', 25, 98.5, 110),
    ('20', '10004', 63, 380, 400),
    ('20', '10005', 510, 12.5, 14),
    ('20', '10006', 0, 8.75, 9.5),
    ('20', '10007', 30, 95, 100),
    ('21', '20001', 205, 45, 48),
    ('21', '20002', 82, 85, 90),
    ('21', '20003', 64, 25.5, 28),
    ('21', '20004', 0, 15, 18),
    ('21', '20005', 100, 5, 6);

INSERT INTO INVENTORY..tbInvItemTags (ItemID, HighAlert, Refrigerated) VALUES
    ('10001', 1, 1),
    ('10002', 1, 0),
    ('10003', 0, 1),
    ('10005', 0, 0);

INSERT INTO INVENTORY..tbInvPNFList (ItemID, GenericName) VALUES
    ('10001', 'OXYTOCIN'), ('10002', 'MAGNESIUM SULFATE'), ('10004', 'CEFAZOLIN'), ('10005', 'PARACETAMOL');

INSERT INTO INVENTORY..tbInvCompanyPrice (ItemID, LocationID, CompanyPrice) VALUES
    ('10004', '20', 350), ('20002', '21', 80);
