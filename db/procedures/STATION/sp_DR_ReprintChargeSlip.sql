-- params: @ChargeSlip
-- Readies a slip's rows for printing once more. The print rows are kept by
-- slip number, so the slip's rows are already there: this answers how many.
SELECT COUNT(*) AS PrintRows FROM STATION..tbDRChargePrint WHERE ChargeSlip = @ChargeSlip
