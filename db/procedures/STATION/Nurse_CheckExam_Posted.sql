-- params: @IDNum, @ItemID, @RevenueID
-- The same item processed for the patient today (a request the department
-- processed, or a charge posted to the patient's bill): ProcessDate of the latest.
SELECT TOP 1 ProcessDate
  FROM (SELECT ProcessDate
          FROM STATION..tbNurseCommunicationFile
         WHERE IDNum = @IDNum AND ItemID = @ItemID AND RevenueID = @RevenueID
           AND RecordStatus = 'X'
           AND DATEDIFF(day, ProcessDate, GETDATE()) = 0
        UNION ALL
        SELECT TransDate AS ProcessDate
          FROM BILLING..tbBillDailyBill
         WHERE IDNum = @IDNum AND ItemID = @ItemID AND RevenueID = @RevenueID
           AND ISNULL(Status, '') <> 'R'
           AND DATEDIFF(day, TransDate, GETDATE()) = 0
        UNION ALL
        SELECT TransDate AS ProcessDate
          FROM BILLING..tbBillOPDailyOut
         WHERE IDNum = @IDNum AND ItemID = @ItemID AND RevenueID = @RevenueID
           AND ISNULL(Status, '') <> 'R'
           AND DATEDIFF(day, TransDate, GETDATE()) = 0) done
 ORDER BY ProcessDate DESC
