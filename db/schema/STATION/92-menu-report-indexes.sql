-- The delivery lists and the month's report read the deliveries of a period
-- by their date, not every delivery the room ever recorded.
CREATE INDEX ix_tbDRMasterFile_DateofDelivery ON STATION..tbDRMasterFile(DateofDelivery);
