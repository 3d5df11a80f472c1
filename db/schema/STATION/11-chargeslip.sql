-- The station's counter row (one row): each column holds the next number to
-- issue. Chargeslip numbers the "C" slip forms and is the number the main
-- window shows; IChargeSlip and OChargeSlip number the "DR2" (admissions) and
-- "DR1" (out-patient visits) forms; AssessNum numbers assessments.
CREATE TABLE STATION..tbDRChargeSlip (
    Chargeslip INTEGER,
    IChargeSlip INTEGER,
    OChargeSlip INTEGER,
    AssessNum INTEGER
);
