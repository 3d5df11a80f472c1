-- params: @IDNum
-- The discharge order of an admission or visit, the latest first.
SELECT RecordStatus, Noticedate, OrderedDate, BillUpTo, OperationDate, Procedures, FinalDiagnosis, MedicalFees, Remarks
  FROM STATION..TBNURSEDISCHARGENOTICE
 WHERE IDNum = @IDNum
 ORDER BY NoticeID DESC
