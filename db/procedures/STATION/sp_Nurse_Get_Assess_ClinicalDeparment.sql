-- params: @IDNum, @WithoutValidation
-- The examining departments a patient may be assessed for at the cashier:
-- active, non-stock, non-package revenues that bill the patient (DRCR 'D').
-- @WithoutValidation (1: the hospital assesses without the cashier's prior
-- validation) widens nothing here; the hospital's own list may use it.
SELECT RevenueID, ItemName
  FROM BUILD_FILE..tbCoRevenueCode
 WHERE DRCR = 'D'
   AND ISNULL(LocationID, '') = ''
   AND ISNULL(IsPackage, 0) = 0
   AND ISNULL(RecordStatus, 'A') = 'A'
 ORDER BY RevenueID
