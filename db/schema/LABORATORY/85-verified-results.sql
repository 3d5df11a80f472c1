-- The results alert asks whether a request's lines are released
-- (STATION..sp_Nurse_Get_ResultsAutoPrint) by index.
CREATE INDEX ix_tbLabResult_RequestNum ON LABORATORY..tbLabResult(RequestNum);
