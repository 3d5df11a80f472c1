-- params:
-- The schedule database's clock.
SELECT GETDATE() AS Tdate
