-- The credit-memo counter of returned items: the one row holds the next
-- number to issue. A posting raises it inside its own transaction, so two
-- workstations never take the same number.
CREATE TABLE INVENTORY..tbInvCreditMemoCounter (
    CreditMemo      INTEGER NOT NULL
);
CREATE INDEX ix_tbInvCreditMemo_IDNum ON INVENTORY..tbInvCreditMemo(IDNum, ChargeSlip);
-- The validation remarks of a credit memo's lines.
ALTER TABLE INVENTORY..tbInvStockCard ADD COLUMN Remarks TEXT COLLATE CI;
