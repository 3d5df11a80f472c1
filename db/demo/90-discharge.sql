-- The admitting office's result and disposition catalogues, and a room kept
-- for 400104 in the OB ward while she is in the delivery room.
INSERT INTO PATIENT_DATA..tbAdmResult (ResultID, Result, Status) VALUES
    ('1', 'RECOVERED', 1),
    ('2', 'IMPROVED', 1),
    ('3', 'UNIMPROVED', 1),
    ('4', 'DIED', 1),
    ('5', 'DIAGNOSIS ONLY', 1),
    ('9', 'OTHERS', 0);
INSERT INTO PATIENT_DATA..tbAdmDisposition (DispositionID, Disposition, Status) VALUES
    ('1', 'DISCHARGED', 1),
    ('2', 'TRANSFERRED', 1),
    ('3', 'ABSCONDED', 1),
    ('4', 'AUTOPSIED', 1),
    ('5', 'DAMA/HAMA', 1),
    ('6', 'HPR', 1);
INSERT INTO STATION..tbNurseMaintainedRoom (IDNum, RoomID, Status, MaintainedBy, MaintainedDate) VALUES
    ('400104', 'OB-201', 'M', 'N002', DATEADD(second, DATEDIFF(second, CONVERT(date, GETDATE()), GETDATE()) * 420 / 1440, CONVERT(date, GETDATE())));
