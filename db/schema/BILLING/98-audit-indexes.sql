-- The audit report reads the lines of the period a station at a time, as its
-- pages are laid out. The first index gives the period's lines of every
-- station; the second gives one station's lines of the period without
-- reading the others' rows, and tells the report's list of stations
-- whether a station has a line in the period (one seek). Statements that name
-- an admission and a station read the admission's lines by their own index
-- (see INVENTORY/98-audit-indexes.sql).
CREATE INDEX ix_tbBillDailyBill_TransDateStation ON BILLING..tbBillDailyBill(TransDate, StationID);
CREATE INDEX ix_tbBillOPDailyOut_TransDateStation ON BILLING..tbBillOPDailyOut(TransDate, StationID);
CREATE INDEX ix_tbBillDailyBill_StationTransDate ON BILLING..tbBillDailyBill(StationID, TransDate);
CREATE INDEX ix_tbBillOPDailyOut_StationTransDate ON BILLING..tbBillOPDailyOut(StationID, TransDate);
