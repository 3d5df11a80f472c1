-- params: @IDNum, @HospNum, @DietID, @TransDate, @Remarks, @UserName, @ExtraMeal, @Reserved
-- Posts a diet order: kept in the order list, and made the current diet of
-- the admission or visit (its tbPatient2 row is added when it has none).
-- @TransDate comes as "mm/dd/yyyy hh:mm:ss AM/PM".
INSERT INTO STATION..tbNurseDietOrder (IDNum, HospNum, DietID, TransDate, Remarks, UserName, ExtraMeal, Reserved)
VALUES (RTRIM(@IDNum), RTRIM(@HospNum), @DietID, CONVERT(datetime, @TransDate), @Remarks, @UserName, @ExtraMeal, @Reserved);

INSERT INTO PATIENT_DATA..tbPatient2 (IDNum)
SELECT RTRIM(@IDNum)
 WHERE NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient2 WHERE IDNum = @IDNum);

UPDATE PATIENT_DATA..tbPatient2
   SET DietID = @DietID, DietRemarks = @Remarks
 WHERE IDNum = @IDNum
