-- The list of a patient's procedures and supplies reads the bill lines of
-- every stay of one hospital number: by that number, not by reading every
-- line the hospital ever posted.
CREATE INDEX ix_tbBillDailyBill_HospNum ON BILLING..tbBillDailyBill(HospNum);
CREATE INDEX ix_tbBillOPDailyOut_HospNum ON BILLING..tbBillOPDailyOut(HospNum);
