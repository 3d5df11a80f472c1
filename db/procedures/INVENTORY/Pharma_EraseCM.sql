-- params: @strID, @strIdNum, @strRefNum
-- Clears the printed lines of a credit memo of the patient.
DELETE FROM INVENTORY..tbInvCreditMemo
 WHERE RefNum = @strRefNum AND IDNum = @strIdNum
