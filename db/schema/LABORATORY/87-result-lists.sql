-- The charge slip a laboratory result was charged on: the chart's result list
-- shows it as the result's reference.
ALTER TABLE LABORATORY..tbLabResult ADD COLUMN ChargeSlip TEXT COLLATE CI;
-- The laboratory list groups an admission's lines by request, examination
-- and section: read in that order, a long stay's lines need no sorting to
-- be grouped.
CREATE INDEX ix_tbLabResult_Examinations ON LABORATORY..tbLabResult(IDNum, RequestNum, LabExamID, Section);
