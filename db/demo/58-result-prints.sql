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
