-- params: @strUserID, @strRefNum, @strDescription, @intQuantity, @monQuantity, @strChargeSlip, @intQtyIssued, @strIdNum
-- Writes one printed line of a credit memo.
INSERT INTO INVENTORY..tbInvCreditMemo
    (UserID, RefNum, Description, Quantity, Amount, ChargeSlip, QtyIssued, IDNum, TransDate)
VALUES (@strUserID, @strRefNum, @strDescription, @intQuantity, @monQuantity, @strChargeSlip, @intQtyIssued,
        @strIdNum, GETDATE())
