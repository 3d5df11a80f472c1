-- What the chart's result lists show of a radiology result beyond the
-- examination: when it was requested, when the reading was released, and the
-- reading doctor (by code, named from the doctors' catalogue).
ALTER TABLE RADIOLOGY..tbXRResult ADD COLUMN RequestDate DATETIME;
ALTER TABLE RADIOLOGY..tbXRResult ADD COLUMN ResultDate DATETIME;
ALTER TABLE RADIOLOGY..tbXRResult ADD COLUMN RadiologistID TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbUlResult ADD COLUMN RequestDate DATETIME;
ALTER TABLE RADIOLOGY..tbUlResult ADD COLUMN ResultDate DATETIME;
ALTER TABLE RADIOLOGY..tbUlResult ADD COLUMN RadiologistID TEXT COLLATE CI;
ALTER TABLE RADIOLOGY..tbCTResult ADD COLUMN RequestDate DATETIME;
ALTER TABLE RADIOLOGY..tbCTResult ADD COLUMN ResultDate DATETIME;
ALTER TABLE RADIOLOGY..tbCTResult ADD COLUMN RadiologistID TEXT COLLATE CI;
-- The inquiry lists a patient's examinations by hospital number.
CREATE INDEX ix_tbXRResult_HospNum ON RADIOLOGY..tbXRResult(HospNum);
CREATE INDEX ix_tbUlResult_HospNum ON RADIOLOGY..tbUlResult(HospNum);
CREATE INDEX ix_tbCTResult_HospNum ON RADIOLOGY..tbCTResult(HospNum);
