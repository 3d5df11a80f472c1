-- The main window's alerts on the demo hospital: Billing has printed the
-- processing sheet of 400102 (billed this morning), so the discharge button
-- shows; with 300109's final notice the character has two notices to tell.
INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, HospNum, PatientName, PatientType, RecordStatus, OrderedDate, BillUpTo, FinalDiagnosis, Noticedate, DischargeNurse, UserID, StationID) VALUES
    ('400102', '400002', 'VILLAREAL, JOCELYN MERCADO', 'I', 'P', DATEADD(second, DATEDIFF(second, CONVERT(date, GETDATE()), GETDATE()) * 360 / 1440, CONVERT(date, GETDATE())), CONVERT(date, GETDATE()),
     'G2P2 (2002) DELIVERED NSD', DATEADD(second, DATEDIFF(second, CONVERT(date, GETDATE()), GETDATE()) * 370 / 1440, CONVERT(date, GETDATE())), 'SANTOS, MARIA', 'N001', 'DR');
