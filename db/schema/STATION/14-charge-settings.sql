-- The stepping counter the charge-slip sequence setting walks past used
-- numbers with; it is left holding the number last stored.
CREATE TABLE STATION..tbCLChargeSlip (
    Chargeslip INTEGER
);
