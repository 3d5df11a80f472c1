-- The operating rooms' schedule: the rooms, the scheduler's day (06:00 for
-- 16 hours in half-hour rows), and a few bookings around today: the repeat
-- caesarean section of 400102 (VILLAREAL) this morning, another department's
-- appendectomy this afternoon, and the station's request for 400104
-- (ESPINOSA) tomorrow, still without a room. Times are relative to the day
-- the demo is created.

INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, ORSection, RateA, RateB, RateC)
SELECT 'OR002', 'OR', 'BILATERAL TUBAL LIGATION', 'PRC', 'OB', 12000, 14000, 16000
 WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = 'OR' AND OtherRevenueID = 'OR002');
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, ORSection, RateA, RateB, RateC)
SELECT 'OR003', 'OR', 'DILATATION AND CURETTAGE', 'PRC', 'OB', 9000, 10500, 12000
 WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = 'OR' AND OtherRevenueID = 'OR003');
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, ORSection, RateA, RateB, RateC)
SELECT 'OR020', 'OR', 'APPENDECTOMY', 'PRC', 'GS', 25000, 29000, 33000
 WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = 'OR' AND OtherRevenueID = 'OR020');

INSERT INTO SCHEDULE..tbORRoom (RoomName, Status, SortOrder) VALUES
    ('OR 1', 'Y', 1),
    ('OR 2', 'Y', 2),
    ('DR OPERATING ROOM', NULL, 3),
    ('OR 4', 'N', 4);

INSERT INTO SCHEDULE..tbORApplication (StartTime, DayLength, ScheduleIncrement) VALUES
    ('1900-01-01 06:00:00', 16, 30);

INSERT INTO SCHEDULE..tbORSchedule
    (RoomName, StartTime, Length, Description, CategoryName, IDNum, HospNum, ProcedureID, ProcedureName, SurgeonID,
     AnesthesiologistID, Remarks, RequestedBy, DepartmentID, RequestDate, Status) VALUES
    ('OR 1', DATEADD(minute, 540, CONVERT(date, GETDATE())), 90,
     'Patient Name :VILLAREAL, JOCELYN MERCADO Procedure :LOW TRANSVERSE CAESAREAN SECTION Surgeon:BAUTISTA, LIZA Anesthesiologist :CRUZ, ANTONIO ',
     'OBSTETRICS', '400102', '400002', 'OR001', 'LOW TRANSVERSE CAESAREAN SECTION', 'D002', 'D003',
     'REPEAT CS. NPO SINCE MIDNIGHT.', 'N001', 'DR', DATEADD(day, -1, GETDATE()), 'B'),
    ('OR 2', DATEADD(minute, 780, CONVERT(date, GETDATE())), 60,
     'Patient Name :SALAZAR, BENJIE ONG Procedure :APPENDECTOMY Surgeon:ESPINOSA, MIGUEL Anesthesiologist :FERNANDEZ, GRACE ',
     'GENERAL SURGERY', NULL, NULL, 'OR020', 'APPENDECTOMY', 'D005', 'D006',
     NULL, NULL, 'ER', DATEADD(minute, -240, GETDATE()), 'B'),
    (NULL, DATEADD(minute, 600, DATEADD(day, 1, CONVERT(date, GETDATE()))), 60,
     'Patient Name :ESPINOSA, KRISTINE LAGUNDI Procedure :BILATERAL TUBAL LIGATION Surgeon:ABELLA, RAMON Anesthesiologist : ',
     'REQUEST', '400104', '400004', 'OR002', 'BILATERAL TUBAL LIGATION', 'D001', '',
     'PATIENT CONSENTED.', 'N001', 'DR', DATEADD(minute, -30, GETDATE()), 'R');
