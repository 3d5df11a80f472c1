-- params: @RequestNum, @SectionID
-- Marks a verified result printed ("LB", "XR", "CT", "US"): it leaves the
-- station's queue, and its print claim is let go.
UPDATE STATION..tbNurseCommunicationFile
   SET PrintedDate = GETDATE(), PrintedBy = HOST_NAME(), PrintClaim = NULL, PrintClaimDate = NULL
 WHERE RequestNum = @RequestNum AND RevenueID = @SectionID AND PrintedDate IS NULL
