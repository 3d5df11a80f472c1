-- params: @AssessNum
-- Readies the rows an assessment slip prints: the assessment's rows that are
-- not revoked, kept under its number (ready again on a reprint).
DELETE FROM STATION..tbDRAssessPrint WHERE AssessNum = @AssessNum;
INSERT INTO STATION..tbDRAssessPrint (AssessNum, RevenueID, ItemID, Description, Quantity, Amount)
SELECT AssessNum, RevenueID, ItemID, Description, Quantity, Amount
  FROM STATION..tbDRAssessment
 WHERE AssessNum = @AssessNum AND ISNULL(Status, '') <> 'REVOKED'
 ORDER BY AssessID
