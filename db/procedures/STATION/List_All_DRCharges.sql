-- params: @HospNum, @IDNum, @Station
-- The charges the station posted for the admission or visit: bill lines of
-- services and stock-card lines of medicines and supplies. Columns in the
-- order the posted-charges list and the revocation read them: department,
-- item, description, quantity, amount, charge slip, date, user, stock
-- location (blank for services), package, dosage. Returns on a credit memo
-- are the store's, not charges of the station. The lines are found by the
-- admission's index: the station is compared through ISNULL so that the
-- station's own index (for the audit's periods) is not taken instead.
SELECT b.RevenueID, b.ItemID, b.Description, b.Quantity, b.Amount, b.RefNum AS ChargeSlip,
       b.TransDate, b.UserID, '' AS LocationID, '' AS PackageID, '' AS DosageID
  FROM BILLING..tbBillDailyBill b
 WHERE b.IDNum = @IDNum AND ISNULL(b.StationID, '') = @Station AND ISNULL(b.Status, '') <> 'R'
UNION ALL
SELECT o.RevenueID, o.ItemID, o.Description, o.Quantity, o.Amount, o.RefNum AS ChargeSlip,
       o.TransDate, o.UserID, '' AS LocationID, '' AS PackageID, '' AS DosageID
  FROM BILLING..tbBillOPDailyOut o
 WHERE o.IDNum = @IDNum AND ISNULL(o.StationID, '') = @Station AND ISNULL(o.Status, '') <> 'R'
UNION ALL
SELECT s.RevenueID, s.ItemID, m.Description, s.Quantity, s.Amount, s.RefNum AS ChargeSlip,
       s.TransDate, s.UserID, s.LocationID, ISNULL(s.PackageID, '') AS PackageID, ISNULL(s.DosageID, '') AS DosageID
  FROM INVENTORY..tbInvStockCard s
  LEFT JOIN INVENTORY..tbInvMaster m ON m.ItemID = s.ItemID
 WHERE s.IDNum = @IDNum AND ISNULL(s.StationID, '') = @Station AND ISNULL(s.Status, '') <> 'R'
   AND ISNULL(s.CreditMemoNum, '') = ''
 ORDER BY TransDate, ChargeSlip
