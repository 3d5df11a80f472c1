-- The verified-results queue: a result leaves it when it was printed
-- (PrintedDate). A workstation claims an item before it prints it, so two
-- workstations never print one item twice; a claim older than ten minutes
-- (a workstation that stopped mid-print) may be taken over.
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN PrintedDate DATETIME;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN PrintedBy TEXT COLLATE CI;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN PrintClaim TEXT COLLATE CI;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN PrintClaimDate DATETIME;
-- The results alert and the queue's lists find the station's unprinted
-- results by index, however many printed ones the history holds.
CREATE INDEX ix_tbNurseCommunicationFile_Queue ON STATION..tbNurseCommunicationFile(StationID, RecordStatus, PrintedDate, ResultDate);
