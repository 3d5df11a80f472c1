-- The station's reports of a period (equipment charges, income, audit, the
-- month's report) read the bill lines of the period: by date, not by
-- reading every line the hospital ever posted.
CREATE INDEX ix_tbBillDailyBill_TransDate ON BILLING..tbBillDailyBill(TransDate);
CREATE INDEX ix_tbBillOPDailyOut_TransDate ON BILLING..tbBillOPDailyOut(TransDate);
