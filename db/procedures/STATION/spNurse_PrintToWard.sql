-- params: @RequestDate, @StationID
-- The laboratory requests the station sent at that moment, for the ward copy.
SELECT RequestNum, IDNum, ItemID, Description, Stat
  FROM STATION..tbNurseCommunicationFile
 WHERE RevenueID = 'LB' AND StationID = @StationID AND RequestDate = CONVERT(datetime, @RequestDate)
 ORDER BY RequestNum
