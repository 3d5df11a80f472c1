-- Nursing profiles, allergies and nurses' notes of a few of the station's
-- mothers (hospital numbers 4000xx, admissions 4001xx). Note times are
-- relative to the day the demo is created.

INSERT INTO PATIENT_DATA..tbMasterAllergies (Hospnum, AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5, Others) VALUES
    ('400001', 'F3', 'M1', '', '', '', 'Adhesive tape (rash)'),
    ('400003', 'O2', '', '', '', '', ''),
    ('400004', 'F1', 'F4', 'M2', 'O1', '', 'Mango');

INSERT INTO STATION..tbNurseProfile
    (Hospnum, IDNum, BriefHistory, PEskin, PEheadneck, PEthorax, PEabdomen, PEextremeties, PElympnodes, PEgenitalia,
     PErectal, PEneurological, PH1, PH2, PH3, PH4, PSH1, PSH2, PSH3, FH1, FH2, FH3, FH4, TransDate, UserID, Others, PEOthers) VALUES
    ('400001', '400101', 'Primigravida at term, regular prenatal check-ups at the OB clinic.',
     'Warm, good turgor', 'Pink conjunctivae, anicteric sclerae', 'Clear breath sounds', 'Gravid, fundic height 33 cm, FHT 142 bpm',
     'Grade 1 pedal edema', 'Non-palpable', 'Cervix 6 cm, intact membranes', 'Deferred', 'Conscious, coherent',
     '1', '4', '12', '', '', '', '', '5', '', '', '', DATEADD(minute, 540, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'N001',
     'Mother hypertensive', 'Vital signs stable on admission'),
    ('400004', '400104', 'G3P2, two previous normal deliveries; contractions every 5 minutes.',
     'Warm', 'Unremarkable', 'Clear', 'Gravid, cephalic', 'No edema', 'Non-palpable', 'Cervix 8 cm',
     'Deferred', 'Awake', '3', '', '', '', '1', '2', '', '2', '4', '', '', DATEADD(minute, 240, DATEADD(day, -2, CONVERT(date, GETDATE()))), 'N002',
     '', ''),
    ('400003', '400103', 'Leaking of amniotic fluid since early morning.',
     '', '', '', 'Gravid, FHT 150 bpm', '', '', 'Positive nitrazine test', '', '', '', '', '', '', '', '', '', '', '', '', '',
     DATEADD(minute, 1300, DATEADD(day, -1, CONVERT(date, GETDATE()))), 'N001', '', '');

-- The admission's own brief history and physical examination (shown in
-- place of the nurse profile's).
UPDATE PATIENT_DATA..tbPatientHistory
   SET BriefHistory = 'Primigravida at term, regular prenatal check-ups at the OB clinic.',
       PhysicalExamination = 'BP 120/80, afebrile, fundic height 33 cm, cephalic'
 WHERE IDNum = '400101';

INSERT INTO STATION..tbNurseNotes (IDNum, TransDate, Dayshift, Notes, UserID, StationID, EncodeDate) VALUES
    ('400101', DATEADD(minute, 510, DATEADD(day, -1, CONVERT(date, GETDATE()))), '6AM-2PM',
     'Received patient from the ER per wheelchair, conscious and coherent, with IVF D5LR 1L at 30 gtts/min. Contractions every 5 minutes, moderate.',
     'N001', 'DR', DATEADD(minute, 515, DATEADD(day, -1, CONVERT(date, GETDATE())))),
    ('400101', DATEADD(minute, 720, DATEADD(day, -1, CONVERT(date, GETDATE()))), '6AM-2PM',
     'Internal examination by the attending physician: cervix 6 cm, membranes intact. Encouraged to walk around.',
     'N002', 'DR', DATEADD(minute, 725, DATEADD(day, -1, CONVERT(date, GETDATE())))),
    ('400101', DATEADD(minute, 1000, DATEADD(day, -1, CONVERT(date, GETDATE()))), '2PM-10PM',
     'Pain managed with breathing exercises. FHT 140 bpm, regular. Husband at bedside.',
     'N001', 'DR', DATEADD(minute, 1005, DATEADD(day, -1, CONVERT(date, GETDATE())))),
    ('400104', DATEADD(minute, 300, DATEADD(day, -2, CONVERT(date, GETDATE()))), '10PM-6AM',
     'Admitted in active labor, cervix 8 cm. Attending physician informed.',
     'N002', 'DR', DATEADD(minute, 305, DATEADD(day, -2, CONVERT(date, GETDATE())))),
    ('400103', DATEADD(minute, 1320, DATEADD(day, -1, CONVERT(date, GETDATE()))), '2PM-10PM',
     'Watery discharge noted, nitrazine positive. Started antibiotics as ordered.',
     'N001', 'DR', DATEADD(minute, 1325, DATEADD(day, -1, CONVERT(date, GETDATE()))));

-- Vital signs of two more mothers, with the monitoring profile they were taken under.
INSERT INTO STATION..tbNurseVitalSigns
    (IDNum, TransDate, BloodPressure, Temperature, PulseRate, RespiratoryRate, OxygenSaturation, UserID, ItemID,
     Protocol, ProtocolNum, Remarks, Remarks2, ScheduleTime, Status) VALUES
    ('400104', DATEADD(minute, 310, DATEADD(day, -2, CONVERT(date, GETDATE()))), '130/90', '37.2', '96', '22', '98', 'N002', 'VS',
     'Every Hour', 2, '', '', NULL, 'DONE'),
    ('400104', DATEADD(minute, 370, DATEADD(day, -2, CONVERT(date, GETDATE()))), '125/85', '37.0', '90', '20', '99', 'N002', 'VS',
     'Every Hour', 2, '', '', NULL, 'DONE'),
    ('400103', DATEADD(minute, 1310, DATEADD(day, -1, CONVERT(date, GETDATE()))), '110/70', '37.8', '102', '24', '97', 'N001', 'VS',
     'Every 30 minutes', 6, '', '', NULL, 'DONE');
