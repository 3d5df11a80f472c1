-- params: @RemarksType
-- The active credit-memo remarks of one type: id, code, remark text.
SELECT RemarksID, RemarksCode, Remarks
  FROM STATION..tbNurseCMRemarks
 WHERE RemarksType = @RemarksType
   AND ISNULL(Status, 'A') = 'A'
 ORDER BY Remarks
