-- The audit report reads the lines of the period a station at a time, as its
-- pages are laid out: the lines of one station are picked from the period's
-- by this index alone, without reading the others' rows. Date first, so that
-- a statement naming a station and an admission still reads the admission's
-- lines by their own index.
CREATE INDEX ix_tbBillDailyBill_TransDateStation ON BILLING..tbBillDailyBill(TransDate, StationID);
CREATE INDEX ix_tbBillOPDailyOut_TransDateStation ON BILLING..tbBillOPDailyOut(TransDate, StationID);
