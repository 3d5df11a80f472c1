-- The charge slip a laboratory result was charged on: the chart's result list
-- shows it as the result's reference.
ALTER TABLE LABORATORY..tbLabResult ADD COLUMN ChargeSlip TEXT COLLATE CI;

-- The chart's laboratory list groups a stay's result lines by request, exam
-- and section: read from this index alone, in its order.
CREATE INDEX ix_tbLabResult_List ON LABORATORY..tbLabResult(IDNum, Section, RequestNum, LabExamID, ResultDate, Exam, ChargeSlip);
