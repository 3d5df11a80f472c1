-- params: @RequestNum, @Kind
-- The radiology department's result of one request, for its print: the
-- section by kind (1 X-ray, 2 CT scan, 3 ultrasound), the film number, the
-- reading, the department's telephone, the control number, the readers, the
-- remarks and the reading radiologist's code.
SELECT r.XrayNum, r.Interpretation, r.TelNum, r.ControlNum, r.Radiologist2, r.Remarks,
       r.RadiologistID AS RadCode, r.Radiologist3, r.Radiologist4
  FROM RADIOLOGY..tbXRResult r
 WHERE r.RequestNum = @RequestNum AND @Kind = 1
UNION ALL
SELECT r.XrayNum, r.Interpretation, r.TelNum, r.ControlNum, r.Radiologist2, r.Remarks,
       r.RadiologistID AS RadCode, r.Radiologist3, r.Radiologist4
  FROM RADIOLOGY..tbCTResult r
 WHERE r.RequestNum = @RequestNum AND @Kind = 2
UNION ALL
SELECT r.XrayNum, r.Interpretation, r.TelNum, r.ControlNum, r.Radiologist2, r.Remarks,
       r.RadiologistID AS RadCode, r.Radiologist3, r.Radiologist4
  FROM RADIOLOGY..tbUlResult r
 WHERE r.RequestNum = @RequestNum AND @Kind = 3
