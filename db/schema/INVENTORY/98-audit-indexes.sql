-- The audit report reads a station's stock-card lines of the period as its
-- pages come, as it reads the bill lines (BILLING/98-audit-indexes.sql): the
-- lines of one station, and the period's returns on credit memos, are picked
-- from the period's by this index alone. Date first, so that a statement
-- naming an admission still reads the admission's lines by their own index.
CREATE INDEX ix_tbInvStockCard_TransDateStation ON INVENTORY..tbInvStockCard(TransDate, StationID, CreditMemoNum);
