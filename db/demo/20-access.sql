-- The demo hospital's doctors, diets and dosages (the code search lists them), the
-- standard credit-memo remarks, and a few days of the station's log.

INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialty, Status) VALUES
    ('D001', 'ABELLA', 'RAMON', 'CASTRO', 'OBSTETRICS AND GYNECOLOGY', 'A'),
    ('D002', 'BAUTISTA', 'LIZA', 'MORALES', 'OBSTETRICS AND GYNECOLOGY', 'A'),
    ('D003', 'CRUZ', 'ANTONIO', 'DELOS SANTOS', 'ANESTHESIOLOGY', 'A'),
    ('D004', 'DIZON', 'TERESA', 'LIM', 'PEDIATRICS', 'A'),
    ('D005', 'ESPINOSA', 'MIGUEL', 'TAN', 'GENERAL SURGERY', 'A'),
    ('D006', 'FERNANDEZ', 'GRACE', 'UY', 'ANESTHESIOLOGY', 'A'),
    ('D007', 'GONZALES', 'PAOLO', 'REYES', 'FAMILY MEDICINE', 'A'),
    ('D009', 'HERRERA', 'SOFIA', 'VALDEZ', 'OBSTETRICS AND GYNECOLOGY', 'I');

INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet, Remarks, Status) VALUES
    ('DT01', 'REGULAR DIET', '', 'A'),
    ('DT02', 'SOFT DIET', 'No fried food', 'A'),
    ('DT03', 'CLEAR LIQUID DIET', 'Post-operative', 'A'),
    ('DT04', 'FULL LIQUID DIET', '', 'A'),
    ('DT05', 'NPO', 'Nothing by mouth', 'A'),
    ('DT06', 'DIABETIC DIET', '1800 kcal', 'A'),
    ('DT07', 'LOW SALT, LOW FAT DIET', 'For hypertensive mothers', 'A'),
    ('DT08', 'HIGH PROTEIN DIET', '', 'A');

INSERT INTO BUILD_FILE..tbCoDosage (DosageID, Dosage, Frequency, Status) VALUES
    ('OD', 'ONCE A DAY', 1, 'A'),
    ('BID', 'TWICE A DAY', 2, 'A'),
    ('TID', 'THREE TIMES A DAY', 3, 'A'),
    ('QID', 'FOUR TIMES A DAY', 4, 'A'),
    ('Q6', 'EVERY 6 HOURS', 4, 'A'),
    ('PRN', 'AS NEEDED', 1, 'A'),
    ('STAT', 'AT ONCE', 1, 'A'),
    ('Q8OLD', 'EVERY 8 HOURS (OLD CODE)', 3, 'I');

INSERT INTO STATION..tbNurseCMRemarks (RemarksType, RemarksCode, Remarks, Status) VALUES
    (3, 'CM01', 'WRONG ENTRY', 'A'),
    (3, 'CM02', 'DUPLICATE REQUEST', 'A'),
    (3, 'CM03', 'DOCTOR CANCELLED THE ORDER', 'A'),
    (3, 'CM04', 'PATIENT REFUSED', 'A'),
    (3, 'CM05', 'ITEM NOT USED', 'A'),
    (3, 'CM06', 'PATIENT TRANSFERRED TO ANOTHER HOSPITAL', 'A'),
    (3, 'CM07', 'OLD REMARK NO LONGER USED', 'I'),
    (1, 'CM90', 'PHARMACY RETURN TO SUPPLIER', 'A');

INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) VALUES
    ('N001', '2026-12-01 07:02:11', 'Log In: Version: 8.0.1', 'N001', 'DR-WS01', 'DR'),
    ('N002', '2026-12-01 07:15:40', 'Log In: Version: 8.0.1', 'N002', 'DR-WS02', 'DR'),
    ('2026120011', '2026-12-01 09:31:05', 'OLDDIET:REGULAR DIET OLDREMARKS: NEWDIET:SOFT DIET NEWREMARKS:No fried food', 'N002', 'DR-WS02', 'DR'),
    ('2026120011', '2026-12-01 10:12:44', 'CANCEL REQUEST: LB CBC: DUPLICATE REQUEST', 'N001', 'DR-WS01', 'DR'),
    ('2026120014', '2026-12-02 13:48:20', 'UPDATE PRECAUTIONS: Fall risk', 'N002', 'DR-WS02', 'DR'),
    ('2026120014', '2026-12-02 15:05:00', 'UPDATE BABY INFO:DR-0012:BABY BOY 3.1 KG', 'N003', 'DR-WS03', 'DR'),
    ('2026120014', '2026-12-02 15:20:37', 'PRINT CLINICAL OPERATION', 'N003', 'DR-WS03', 'OR'),
    ('N001', '2026-12-03 07:00:52', 'Log In: Version: 8.0.1', 'N001', 'DR-WS01', 'DR'),
    ('2026120011', '2026-12-03 11:26:09', 'CANCEL REQUEST: XR CHEST PA: DOCTOR CANCELLED THE ORDER', 'N001', 'DR-WS01', 'DR'),
    ('2026120017', '2026-12-03 16:40:13', 'REVOKE DISCHARGE ORDER: WRONG ENTRY', 'N010', 'DR-WS01', 'DR');
