-- params: @HospNum, @IDNum, @PatientType, @ItemID, @Amount, @Quantity, @Reserved1, @SectionID, @TransDate, @RevenueID, @RequestDoctorCode, @Reserved2, @UserID, @Remarks, @Description, @StationID, @Stat, @Reserved3, @Specimen, @TransplantID, @DialysisID, @AMPickup, @RequestDoctorName, @Portable, @Reason
-- Sends one examination request: a logbook row and a pending line of the
-- communication file under a new request number, which is returned
-- (RequestNum). The number is the highest numeric value among the file's
-- numbers plus one, at least eight digits with leading zeros, taken inside the
-- caller's transaction, so two workstations never share one. Other
-- departments' longer numbers count as well; a number that is no number
-- counts by its leading digits (none: 0). `RequestNum + 0` is read from the
-- file's index on that value (db/schema/STATION/94-request-number.sql), not
-- from every row.
-- @TransDate comes as "mm/dd/yyyy hh:mm:ss AM/PM".
-- The station log gets the request's line, as the User Logs report lists it
-- under "Send Request": "SEND REQUEST: LB CBC". It is written first, so that
-- last_insert_rowid() below is the communication file's and the logbook's.
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID)
VALUES (RTRIM(@IDNum), GETDATE(), CONCAT('SEND REQUEST: ', @RevenueID, ' ', @Description), @UserID, HOST_NAME(), @StationID);

INSERT INTO STATION..tbNurseCommunicationFile
    (RequestNum, HospNum, IDNum, PatientType, RevenueID, ItemID, Description, Quantity, Amount, SectionID, RequestDate,
     RequestDoctorCode, RequestDoctorName, UserID, StationID, Stat, Specimen, Remarks, RecordStatus, Dosage, GenericFlag)
SELECT printf('%08d', COALESCE((SELECT MAX(RequestNum + 0) FROM STATION..tbNurseCommunicationFile), 0) + 1),
       RTRIM(@HospNum), RTRIM(@IDNum), @PatientType, @RevenueID, @ItemID, @Description,
       CAST(NULLIF(@Quantity, '') AS NUMERIC), CAST(NULLIF(@Amount, '') AS money), @SectionID, CONVERT(datetime, @TransDate),
       @RequestDoctorCode, @RequestDoctorName, @UserID, @StationID, @Stat, @Specimen, @Remarks, NULL, NULLIF(RTRIM(@Reserved1), ''),
       NULLIF(RTRIM(@Reserved3), '');

INSERT INTO STATION..tbNurseLogBook
    (HospNum, IDNum, PatientType, ItemID, Description, Amount, Quantity, SectionID, TransDate, RevenueID,
     RequestDoctorCode, RequestDoctorName, UserID, Remarks, StationID, Stat, Specimen, TransplantID, DialysisID,
     AMPickup, Portable, Reason, RequestNum)
SELECT HospNum, IDNum, PatientType, ItemID, Description, Amount, Quantity, SectionID, RequestDate, RevenueID,
       RequestDoctorCode, RequestDoctorName, UserID, Remarks, StationID, Stat, Specimen, @TransplantID, @DialysisID,
       @AMPickup, @Portable, @Reason, RequestNum
  FROM STATION..tbNurseCommunicationFile
 WHERE rowid = last_insert_rowid();

SELECT RequestNum FROM STATION..tbNurseLogBook WHERE LogID = last_insert_rowid()
