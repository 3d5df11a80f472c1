-- The next credit memo the demo hospital issues.
INSERT INTO INVENTORY..tbInvCreditMemoCounter (CreditMemo) VALUES (5001);

-- Medicines and supplies the pharmacy ("20") and the central supply ("21")
-- issued to two of the station's mothers and that they still hold, so the
-- return windows have something to take back: 400104 (ESPINOSA, issued on
-- the day she came in, in DR-02, before her move to DR-04 this morning) and
-- 550101 (BAUTISTA, DR-03). Each line names the room she was in that day.
-- The issues of 800102 (TABANAS) are in 80-reports.sql.
INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum, Quantity, Amount, UserID, LocationID, RoomID, RevenueID, PatientType) VALUES
    ('400004', '400104', '10001', DATEADD(minute, 330, DATEADD(day, -2, CONVERT(date, GETDATE()))), 'C400401', 4, 620, 'P001', '20', 'DR-02', 'PH', 'I'),
    ('400004', '400104', '10002', DATEADD(minute, 330, DATEADD(day, -2, CONVERT(date, GETDATE()))), 'C400401', 6, 780, 'P001', '20', 'DR-02', 'PH', 'I'),
    ('400004', '400104', '20001', DATEADD(minute, 335, DATEADD(day, -2, CONVERT(date, GETDATE()))), 'C400402', 5, 225, 'C001', '21', 'DR-02', 'CS', 'I'),
    ('400004', '400104', '20002', DATEADD(minute, 335, DATEADD(day, -2, CONVERT(date, GETDATE()))), 'C400402', 2, 170, 'C001', '21', 'DR-02', 'CS', 'I'),
    ('550001', '550101', '10004', DATEADD(hour, -18, GETDATE()), 'C550401', 3, 1140, 'P001', '20', 'DR-03', 'PH', 'I'),
    ('550001', '550101', '10005', DATEADD(hour, -18, GETDATE()), 'C550401', 10, 125, 'P001', '20', 'DR-03', 'PH', 'I'),
    ('550001', '550101', '20003', DATEADD(hour, -17, GETDATE()), 'C550402', 4, 102, 'C001', '21', 'DR-03', 'CS', 'I');
