-- The DR logbook reads the deliveries of a month by their date, in the
-- order of the date (the delivery number breaks ties: it is the row id).
CREATE INDEX ix_tbDRMasterFile_DateofDelivery ON STATION..tbDRMasterFile(DateofDelivery);
-- The risk factor checklist asks whether the mother had a caesarean
-- section in an earlier stay.
CREATE INDEX ix_tbDRMasterFile_HospNum ON STATION..tbDRMasterFile(HospNum);
-- The OB assessment and the risk factor checklist read a stay's nurse
-- profile by the stay alone.
CREATE INDEX ix_tbNurseProfile_IDNum ON STATION..tbNurseProfile(IDNum);
