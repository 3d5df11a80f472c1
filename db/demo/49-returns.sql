-- The next credit memo the demo hospital issues.
INSERT INTO INVENTORY..tbInvCreditMemoCounter (CreditMemo) VALUES (5001);
