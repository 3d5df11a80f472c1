-- The generic names of the demo pharmacy's medicines (codes 30001-30007),
-- for the hospital that prescribes by generic name, and the next adjustment
-- slip the demo hospital issues.
INSERT INTO INVENTORY..tbInvGenericName (GenericID, GenericName, ClassificationName, Status) VALUES
    ('30001', 'OXYTOCIN', 'OXYTOCICS', 'A'),
    ('30002', 'MAGNESIUM SULFATE', 'ANTICONVULSANTS', 'A'),
    ('30003', 'METHYLERGONOVINE', 'OXYTOCICS', 'A'),
    ('30004', 'CEFAZOLIN', 'ANTIBIOTICS', 'A'),
    ('30005', 'PARACETAMOL', 'ANALGESICS', 'A'),
    ('30006', 'MEFENAMIC ACID', 'ANALGESICS', 'A'),
    ('30007', 'AMPICILLIN', 'ANTIBIOTICS', 'A');

INSERT INTO INVENTORY..tbInvAdjustmentSlipCounter (AdjustmentSlip) VALUES (8001);
