-- The stepping counter of the charge-slip sequence setting.
INSERT INTO STATION..tbCLChargeSlip (Chargeslip) VALUES (1);
