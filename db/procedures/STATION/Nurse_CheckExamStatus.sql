-- params: @IDNum, @ItemID, @RevenueID
-- The pending request of the same item for the patient, if any: Requestdate
-- of the latest.
SELECT TOP 1 RequestNum, RequestDate AS Requestdate, StationID
  FROM STATION..tbNurseCommunicationFile
 WHERE IDNum = @IDNum AND ItemID = @ItemID AND RevenueID = @RevenueID
   AND ISNULL(RecordStatus, '') = ''
 ORDER BY RequestDate DESC
