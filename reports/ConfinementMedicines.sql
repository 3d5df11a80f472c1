-- The medicines of one admission or out-patient visit ({IDNum}) as the
-- stock card records them, whoever issued them (the station, the pharmacy):
-- one row per issue, its slip and item, with the date and the dosage it was
-- issued with and the quantity the patient kept, its revocation (the
-- reversing line under the same slip) and its returns on credit memos (the
-- lines that carry the slip they return) taken off; an issue given back
-- whole is left out. A medicine is an item issued under a revenue of group
-- 'P', as the list of posted medicines has it. The clinical summary shows
-- them on screen and in print.
SELECT s.RefNum, s.ItemID, MIN(s.TransDate) AS TransDate, ISNULL(MAX(i.Description), s.ItemID) AS Description,
       MAX(s.DosageID) AS Dosage,
       SUM(CASE WHEN ISNULL(s.CreditMemoNum, '') = '' THEN s.Quantity ELSE -ABS(s.Quantity) END) AS Quantity
  FROM INVENTORY..tbInvStockCard AS s
  LEFT JOIN INVENTORY..tbInvMaster AS i ON i.ItemID = s.ItemID
  LEFT JOIN BUILD_FILE..tbCoRevenueCode AS r ON r.RevenueID = s.RevenueID
 WHERE s.IDNum = {IDNum} AND ISNULL(s.Status, '') <> 'R'
 GROUP BY s.RefNum, s.ItemID
HAVING MAX(CASE WHEN ISNULL(s.CreditMemoNum, '') = '' THEN r.LGRP END) = 'P'
   AND SUM(CASE WHEN ISNULL(s.CreditMemoNum, '') = '' THEN s.Quantity ELSE -ABS(s.Quantity) END) > 0
