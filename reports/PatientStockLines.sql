-- A patient's lines of the stock card: every medicine and supply issued to
-- her, by a station, the pharmacy or the central supply, as the lists of
-- posted medicines and posted supplies, the statement of account and the
-- list of procedures and supplies/drugs show them, each line with the group
-- of its revenue (RevenueGroup: 'P' medicines, 'S' supplies). {Rows} is a
-- statement of the SequenceNumbers of the lines the layout reads, picked by
-- its own index (a visit's, a patient's).
--
-- An issue under its revenue and slip; a revocation is its reversing line
-- under the same slip, negative, so it nets the issue by itself. A return on
-- a credit memo is written under the memo's own code ("PC" medicines, "CC"
-- supplies), which no revenue of the catalogue carries: it stands under the
-- revenue of the issue it returns (a line of the same visit, item and slip
-- without a memo) with the memo's number, its quantity and amount negative
-- whatever sign the return window wrote, as the ledger and the audit show
-- it; a return whose issue is not on the card keeps the memo's code and its
-- group.
SELECT x.SequenceNumber, x.IDNum, x.TransDate, x.RefNum, x.ItemID, ISNULL(i.Description, x.ItemID) AS Description,
       ISNULL(i.Unit, '') AS Unit, x.Quantity, x.Amount, x.RevenueID, ISNULL(r.ItemName, x.RevenueID) AS Revenue,
       ISNULL(r.LGRP, x.MemoGroup) AS RevenueGroup, x.UserID, x.Remarks
  FROM (SELECT s.SequenceNumber, s.IDNum, s.TransDate, s.RefNum, s.ItemID, s.Quantity, s.Amount, s.RevenueID,
               '' AS MemoGroup, s.UserID, '' AS Remarks
          FROM INVENTORY..tbInvStockCard AS s
         WHERE s.SequenceNumber IN ({Rows}) AND ISNULL(s.CreditMemoNum, '') = '' AND ISNULL(s.Status, '') <> 'R'
        UNION ALL
        SELECT c.SequenceNumber, c.IDNum, c.TransDate, c.CreditMemoNum, c.ItemID, -ABS(c.Quantity), -ABS(c.Amount),
               ISNULL((SELECT MAX(s.RevenueID) FROM INVENTORY..tbInvStockCard AS s
                        WHERE s.IDNum = c.IDNum AND s.ItemID = c.ItemID AND s.RefNum = c.RefNum
                          AND ISNULL(s.CreditMemoNum, '') = ''), c.RevenueID),
               CASE c.RevenueID WHEN 'PC' THEN 'P' WHEN 'CC' THEN 'S' ELSE '' END,
               c.UserID, CONCAT('RETURN OF ', c.RefNum)
          FROM INVENTORY..tbInvStockCard AS c
         WHERE c.SequenceNumber IN ({Rows}) AND ISNULL(c.CreditMemoNum, '') <> '') AS x
  LEFT JOIN BUILD_FILE..tbCoRevenueCode AS r ON r.RevenueID = x.RevenueID
  LEFT JOIN INVENTORY..tbInvMaster AS i ON i.ItemID = x.ItemID
