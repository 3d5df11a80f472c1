-- The stations' lines of the stock card, as the Patient's Ledger, the
-- statement of account, the list of procedures and supplies/drugs and the
-- Audit Report show them; each layout includes it and names the stock-card
-- rows it reads in {Rows} (a statement of their SequenceNumbers, picked by
-- the layout's own index), and keeps the lines of the station it prints.
--
-- An issue a station posted (a revocation is its reversing line under the
-- same slip, negative, so it nets the charge by itself); a return on a
-- credit memo counts for the station whose issue it returns (a line of the
-- same visit, item and slip without a memo), under that issue's revenue and
-- the memo's number, negative whatever sign the return window wrote. A
-- return of what the pharmacy or the central supply issued (no station) is
-- not a station's, as that issue is not.
SELECT s.StationID, s.IDNum, s.HospNum, s.RevenueID, s.TransDate, s.RefNum, s.ItemID, m.Description,
       s.Quantity, s.Amount, s.UserID
  FROM INVENTORY..tbInvStockCard AS s
  LEFT JOIN INVENTORY..tbInvMaster AS m ON m.ItemID = s.ItemID
 WHERE s.SequenceNumber IN ({Rows})
   AND ISNULL(s.StationID, '') <> '' AND ISNULL(s.CreditMemoNum, '') = '' AND ISNULL(s.Status, '') <> 'R'
UNION ALL
SELECT c.StationID, c.IDNum, c.HospNum, c.RevenueID, c.TransDate, c.CreditMemoNum, c.ItemID, m.Description,
       -ABS(c.Quantity), -ABS(c.Amount), c.UserID
  FROM (SELECT (SELECT MAX(i.StationID) FROM INVENTORY..tbInvStockCard AS i
                 WHERE i.IDNum = r.IDNum AND i.ItemID = r.ItemID AND i.RefNum = r.RefNum
                   AND ISNULL(i.CreditMemoNum, '') = '' AND ISNULL(i.StationID, '') <> '') AS StationID,
               (SELECT MAX(i.RevenueID) FROM INVENTORY..tbInvStockCard AS i
                 WHERE i.IDNum = r.IDNum AND i.ItemID = r.ItemID AND i.RefNum = r.RefNum
                   AND ISNULL(i.CreditMemoNum, '') = '' AND ISNULL(i.StationID, '') <> '') AS RevenueID,
               r.IDNum, r.HospNum, r.TransDate, r.CreditMemoNum, r.ItemID, r.Quantity, r.Amount, r.UserID
          FROM INVENTORY..tbInvStockCard AS r
         WHERE r.SequenceNumber IN ({Rows}) AND ISNULL(r.CreditMemoNum, '') <> '') AS c
  LEFT JOIN INVENTORY..tbInvMaster AS m ON m.ItemID = c.ItemID
 WHERE c.StationID IS NOT NULL
