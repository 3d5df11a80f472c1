-- The station's reports of a period (equipment charges, income, audit, the
-- month's report) read the bill lines of the period: by date, not by
-- reading every line the hospital ever posted.
CREATE INDEX ix_tbBillDailyBill_TransDate ON BILLING..tbBillDailyBill(TransDate);
CREATE INDEX ix_tbBillOPDailyOut_TransDate ON BILLING..tbBillOPDailyOut(TransDate);
-- The month's report reads one revenue's lines of the period (the delivery
-- room's), not every line of every revenue posted in it.
CREATE INDEX ix_tbBillDailyBill_RevenueTransDate ON BILLING..tbBillDailyBill(RevenueID, TransDate);
CREATE INDEX ix_tbBillOPDailyOut_RevenueTransDate ON BILLING..tbBillOPDailyOut(RevenueID, TransDate);
