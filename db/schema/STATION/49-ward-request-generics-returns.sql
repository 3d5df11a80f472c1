-- How a medicine was asked for: "1" by its generic name, "0" by its code
-- (value 18 of the logbook append), kept with the request for the pharmacy.
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN GenericFlag TEXT COLLATE CI;

-- What a patient still holds of an issued line subtracts the returns the
-- station's credit-memo file holds for it.
CREATE INDEX ix_tbNurseCreditMemoFile_Issue ON STATION..tbNurseCreditMemoFile(IDNum, ItemID, ChargeSlip);
