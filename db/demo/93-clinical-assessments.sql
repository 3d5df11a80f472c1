-- The cash-basis mother 400103 has her laboratory and x-ray examinations not
-- yet approved for charging, so the chart offers "Clinical Assessment" for
-- her; one earlier clinical assessment of hers is listed, still open.
UPDATE PATIENT_DATA..tbPatient SET OkeyLab = 0, OkeyXray = 0 WHERE IDNum = '400103';

INSERT INTO STATION..tbDRAssessment
    (IDNum, HospNum, AssessType, RevenueID, ItemID, Description, AssessNum, Quantity, Amount, UserID, AssessDate, StationID, Status, Remarks) VALUES
    ('400103', '400003', 'C', 'US', 'PELU', 'PELVIC ULTRASOUND', 'DR198', 1, 1000, 'N001', DATEADD(minute, 1300, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'DR', '', 'FULL BLADDER');
