-- params: @SendID
-- Drops the STAT list of a send once its request form has been built.
DELETE FROM STATION..tbNurse_StatRequest WHERE SendID = @SendID
