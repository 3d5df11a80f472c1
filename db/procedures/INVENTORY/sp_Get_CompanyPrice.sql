-- params: @ItemID, @LocationID
-- The price a company account pays for the item issued from the location.
SELECT CompanyPrice
  FROM INVENTORY..tbInvCompanyPrice
 WHERE ItemID = @ItemID AND LocationID = @LocationID
