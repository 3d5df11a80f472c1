-- params: @HospNum, @IDNum, @PatientType, @ItemID, @Amount, @Quantity, @Reserved1, @SectionID, @TransDate, @RevenueID, @RequestDoctorCode, @Reserved2, @UserID, @Remarks, @Description, @StationID, @Stat, @Reserved3, @Specimen, @TransplantID, @DialysisID, @AMPickup, @RequestDoctorName, @Portable, @Reason
-- Sends one examination request: a logbook row and a pending line of the
-- communication file under a new request number, which is returned
-- (RequestNum). The number is the next of the file's eight-digit numbers,
-- taken inside the caller's transaction, so two workstations never share one.
-- @TransDate comes as "mm/dd/yyyy hh:mm:ss AM/PM".
INSERT INTO STATION..tbNurseCommunicationFile
    (RequestNum, HospNum, IDNum, PatientType, RevenueID, ItemID, Description, Quantity, Amount, SectionID, RequestDate,
     RequestDoctorCode, RequestDoctorName, UserID, StationID, Stat, Specimen, Remarks, RecordStatus, Dosage, GenericFlag)
SELECT printf('%08d', COALESCE(MAX(CAST(RequestNum AS INTEGER)), 0) + 1),
       RTRIM(@HospNum), RTRIM(@IDNum), @PatientType, @RevenueID, @ItemID, @Description,
       CAST(NULLIF(@Quantity, '') AS NUMERIC), CAST(NULLIF(@Amount, '') AS money), @SectionID, CONVERT(datetime, @TransDate),
       @RequestDoctorCode, @RequestDoctorName, @UserID, @StationID, @Stat, @Specimen, @Remarks, NULL, NULLIF(RTRIM(@Reserved1), ''),
       NULLIF(RTRIM(@Reserved3), '')
  FROM STATION..tbNurseCommunicationFile;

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
