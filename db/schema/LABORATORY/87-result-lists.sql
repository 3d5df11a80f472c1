-- The charge slip a laboratory result was charged on: the chart's result list
-- shows it as the result's reference.
ALTER TABLE LABORATORY..tbLabResult ADD COLUMN ChargeSlip TEXT COLLATE CI;
