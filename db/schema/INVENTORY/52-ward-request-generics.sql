-- The generic names the pharmacy keeps its medicines under: a nurse may ask
-- for a medicine by its generic name when the hospital prescribes by generic
-- name (PATIENT_DATA..tbHospitalInfo.Bygeneric). An item belongs to the
-- generic whose name its tbInvMaster.GenericName carries.
CREATE TABLE INVENTORY..tbInvGenericName (
    GenericID           TEXT COLLATE CI NOT NULL PRIMARY KEY,
    GenericName         TEXT COLLATE CI,
    ClassificationName  TEXT COLLATE CI,
    Status              TEXT COLLATE CI DEFAULT 'A'
);
CREATE INDEX ix_tbInvGenericName_Name ON INVENTORY..tbInvGenericName(GenericName);
CREATE INDEX ix_tbInvMaster_GenericName ON INVENTORY..tbInvMaster(GenericName);

-- The adjustment-slip counter of the return window's adjustment mode: the
-- one row holds the next number to issue, raised inside the posting's own
-- transaction as the credit-memo counter is.
CREATE TABLE INVENTORY..tbInvAdjustmentSlipCounter (
    AdjustmentSlip      INTEGER NOT NULL
);
