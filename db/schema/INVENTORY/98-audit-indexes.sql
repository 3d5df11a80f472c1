-- The audit report reads a station's stock-card lines of the period as its
-- pages come, as it reads the bill lines (BILLING/98-audit-indexes.sql).
-- The first index gives the period's lines of every station (the report's
-- list of stations) and the period's returns on credit memos; the second
-- gives one station's lines of the period without reading the others'.
-- Statements that name an admission and a station read the admission's
-- lines by their own index; the posted-charges list says so in its
-- statement (the station compared through ISNULL), as the embedded
-- database would otherwise take the station's index for it.
CREATE INDEX ix_tbInvStockCard_TransDateStation ON INVENTORY..tbInvStockCard(TransDate, StationID, CreditMemoNum);
CREATE INDEX ix_tbInvStockCard_StationTransDate ON INVENTORY..tbInvStockCard(StationID, TransDate, CreditMemoNum);
