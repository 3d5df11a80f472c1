-- params: @IDNum, @UserID, @RequestNum, @Flag
-- Laboratory direct charging. Flag '': the newest pending laboratory request
-- of the patient by this user that is not billed yet. Flag 'X': the request
-- @RequestNum with the laboratory reference number it was billed under.
SELECT TOP 1 RequestNum, ISNULL(ReferenceNum, '') AS ReferenceNum
  FROM STATION..tbNurseCommunicationFile
 WHERE IDNum = RTRIM(@IDNum) AND RevenueID = 'LB'
   AND ((@Flag = '' AND UserID = @UserID AND ISNULL(RecordStatus, '') = '' AND ISNULL(ReferenceNum, '') = '')
     OR (@Flag = 'X' AND RequestNum = @RequestNum))
 ORDER BY RequestNum DESC
