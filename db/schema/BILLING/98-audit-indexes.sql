-- The audit report reads the lines of the period a station at a time, as its
-- pages are laid out: by station and date, not among every line of the period.
CREATE INDEX ix_tbBillDailyBill_StationTransDate ON BILLING..tbBillDailyBill(StationID, TransDate);
CREATE INDEX ix_tbBillOPDailyOut_StationTransDate ON BILLING..tbBillOPDailyOut(StationID, TransDate);
