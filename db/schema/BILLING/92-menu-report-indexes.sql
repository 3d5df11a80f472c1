-- The list of a patient's procedures and supplies reads the bill lines of
-- every stay of one hospital number: by that number, not by reading every
-- line the hospital ever posted. The admission number follows, so that a
-- statement naming both (the ledger) reads one stay's lines by either index.
CREATE INDEX ix_tbBillDailyBill_HospNumIDNum ON BILLING..tbBillDailyBill(HospNum, IDNum);
CREATE INDEX ix_tbBillOPDailyOut_HospNumIDNum ON BILLING..tbBillOPDailyOut(HospNum, IDNum);
