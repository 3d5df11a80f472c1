-- params: @IDNum
-- Brings the patient's medicine list up to date: every pharmacy line of the
-- patient's stock card not yet listed is added, nothing administered yet.
INSERT INTO STATION..tbNursePatientMedicines (IDNum, ItemID, Description, RefNum, IssuedDate, QtyIssued, QtyAdministered)
SELECT s.IDNum, s.ItemID, m.Description, s.RefNum, s.TransDate, s.Quantity, 0
  FROM INVENTORY..tbInvStockCard AS s
  LEFT JOIN INVENTORY..tbInvMaster AS m ON m.ItemID = s.ItemID
 WHERE s.IDNum = @IDNum AND s.RevenueID = 'PH' AND s.Quantity > 0
   AND NOT EXISTS (SELECT 1 FROM STATION..tbNursePatientMedicines AS p
                    WHERE p.IDNum = s.IDNum AND p.ItemID = s.ItemID AND p.RefNum = s.RefNum)
