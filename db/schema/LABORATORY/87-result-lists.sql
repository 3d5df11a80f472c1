-- The charge slip a laboratory result was charged on: the chart's result list
-- shows it as the result's reference.
ALTER TABLE LABORATORY..tbLabResult ADD COLUMN ChargeSlip TEXT COLLATE CI;
-- The laboratory list groups an admission's lines by request, examination
-- and section: read in that order, a long stay's lines need no sorting to
-- be grouped.
CREATE INDEX ix_tbLabResult_Examinations ON LABORATORY..tbLabResult(IDNum, RequestNum, LabExamID, Section);

-- The table of examinations by date reads a stay's lines section by section
-- (blanks around the name aside), examination by examination: in that
-- order, its thousand lines need no sorting.
CREATE INDEX ix_tbLabResult_Table ON LABORATORY..tbLabResult(IDNum, LTRIM(RTRIM(Section)), LabExamID, LineNum, ResultDate);
