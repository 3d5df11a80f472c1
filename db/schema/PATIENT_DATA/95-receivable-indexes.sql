-- The late-charge patient search (STATION..sp_Get_Recievable_DRPatient)
-- looks among the discharged stays Billing has not invoiced yet: those of the
-- last days or weeks, while every invoiced stay of the hospital's history
-- stays behind. These partial indexes hold those stays only: by hospital
-- number, for a search by name or number, and, for an admission, by
-- discharge, for a search without criterion (the admissions' own discharge
-- index would otherwise walk every discharged stay). Each WHERE is written
-- as the search writes the condition, which is what lets the embedded
-- database use it.
CREATE INDEX ix_tbPatient_NotInvoiced ON PATIENT_DATA..tbPatient(HospNum)
    WHERE DcrDate IS NOT NULL AND InvoiceDate IS NULL;
CREATE INDEX ix_tbPatient_NotInvoicedByDischarge ON PATIENT_DATA..tbPatient(DcrDate)
    WHERE DcrDate IS NOT NULL AND InvoiceDate IS NULL;
CREATE INDEX ix_tbOutPatient_NotInvoiced ON PATIENT_DATA..tbOutPatient(HospNum)
    WHERE DcrDate IS NOT NULL AND InvoiceDate IS NULL;
