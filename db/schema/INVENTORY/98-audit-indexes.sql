-- The audit report reads a station's stock-card lines of the period as its
-- pages come, as it reads the bill lines (BILLING/98-audit-indexes.sql).
-- The first index gives the period's lines of every station; the second
-- gives one station's lines of the period without reading the others', and
-- tells the report's list of stations whether a station has one (a seek).
-- Statements that name an admission and a station read the admission's
-- lines by their own index; the posted-charges list says so in its
-- statement (the station compared through ISNULL), as the embedded
-- database would otherwise take the station's index for it.
CREATE INDEX ix_tbInvStockCard_TransDateStation ON INVENTORY..tbInvStockCard(TransDate, StationID, CreditMemoNum);
CREATE INDEX ix_tbInvStockCard_StationTransDate ON INVENTORY..tbInvStockCard(StationID, TransDate, CreditMemoNum);
-- The period's returns on credit memos alone (an issue has no memo): the
-- audit reads them for its list of stations and for each station's lines
-- without reading the period's issues. A statement names it by saying
-- CreditMemoNum IS NOT NULL beside its own test of the memo.
CREATE INDEX ix_tbInvStockCard_ReturnDate ON INVENTORY..tbInvStockCard(TransDate, CreditMemoNum)
    WHERE CreditMemoNum IS NOT NULL;
