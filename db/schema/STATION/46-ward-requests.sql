-- The dosage of a medicine requested from the pharmacy, kept with its request
-- so that the request form and its reprint can show it.
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN Dosage TEXT COLLATE CI;
-- The request form and its reprint find one send's lines by patient,
-- department and time.
CREATE INDEX ix_tbNurseCommunicationFile_Send ON STATION..tbNurseCommunicationFile(IDNum, RevenueID, RequestDate);
