-- What the radiology department adds to a reading for its print: film
-- number, the department's telephone, control number, remarks and the
-- co-readers (the mother in labor, 400101).
UPDATE RADIOLOGY..tbXRResult SET XrayNum = 'XR-26-0412', TelNum = 'Local 214', ControlNum = 'RC-190001',
       Remarks = 'Abdominal shield used.', Radiologist2 = 'DR. R. TAN', Radiologist3 = NULL, Radiologist4 = NULL
 WHERE RequestNum = 'XR190001';
UPDATE RADIOLOGY..tbUlResult SET XrayNum = 'US-26-0188', TelNum = 'Local 216', ControlNum = 'RC-190002',
       Remarks = NULL, Radiologist2 = NULL, Radiologist3 = NULL, Radiologist4 = NULL
 WHERE RequestNum IN ('US190001', 'US190002');
UPDATE RADIOLOGY..tbCTResult SET XrayNum = 'CT-26-0031', TelNum = 'Local 218', ControlNum = 'RC-190003',
       Remarks = 'Plain study; no contrast given.', Radiologist2 = 'DR. M. ESPINOSA', Radiologist3 = NULL, Radiologist4 = NULL
 WHERE RequestNum = 'CT190001';

-- The heart station's measurements behind the mother's results: the ECG's
-- intervals (its own form, "I") and the findings of her vascular study.
INSERT INTO STATION..tbHSResultECG (RequestNum, rhythm, atrial, ventric, pwave, pr_inter, qrs, st_seg, twave, qt_inter, interpret, ExamTime, ResidentID, bp, WT) VALUES
    ('HS190001', 'SINUS TACHYCARDIA', '104', '104', 'NORMAL', '0.14', '0.08', 'ISOELECTRIC', 'UPRIGHT', '0.34',
     'Sinus tachycardia. No acute ST-T changes.', '07:40 AM', NULL, '120/80', '68 kg');
INSERT INTO STATION..tbHSResultFinding (RequestNum, LineNum, Finding, Value, NormalValue) VALUES
    ('HS190002', 1, 'Common femoral artery, right', 'Triphasic, 92 cm/s', 'Triphasic'),
    ('HS190002', 2, 'Popliteal artery, right', 'Triphasic, 64 cm/s', 'Triphasic'),
    ('HS190002', 3, 'Ankle-brachial index, right', '1.08', '0.90 - 1.30');

-- The pulmonary section's blood-gas values and the neurology tracing's data.
INSERT INTO STATION..tbHSResultFinding (RequestNum, LineNum, Finding, Value, NormalValue) VALUES
    ('PF190001', 1, 'pH', '7.44', '7.35 - 7.45'),
    ('PF190001', 2, 'pCO2', '31 mmHg', '35 - 45 mmHg'),
    ('PF190001', 3, 'pO2', '96 mmHg', '80 - 100 mmHg'),
    ('PF190001', 4, 'HCO3', '21 mmol/L', '22 - 26 mmol/L'),
    ('PF190001', 5, 'O2 saturation', '98%', '95 - 100%');
INSERT INTO STATION..tbNENCVData (FileNumber, LineNum, Nerve, Site, Latency, Amplitude, Velocity) VALUES
    ('F19-0001', 1, 'Median (R), motor', 'Wrist', '3.6', '8.9 mV', NULL),
    ('F19-0001', 2, 'Median (R), motor', 'Elbow', '7.4', '8.5 mV', '55'),
    ('F19-0001', 3, 'Ulnar (R), motor', 'Wrist', '2.9', '10.1 mV', '58');
INSERT INTO STATION..tbNEEMGData (FileNumber, LineNum, Muscle, Insertional, Spontaneous, MUAP, Recruitment) VALUES
    ('F19-0001', 1, 'Abductor pollicis brevis (R)', 'Normal', 'None', 'Normal', 'Full'),
    ('F19-0001', 2, 'First dorsal interosseous (R)', 'Normal', 'None', 'Normal', 'Full');
