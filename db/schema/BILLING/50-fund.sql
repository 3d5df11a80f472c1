-- A patient's fund ("CDF"), by hospital number: what was put into it, and
-- what the billing has used of it outside the patient's bill lines.
CREATE TABLE BILLING..tbParsCDFTransaction (
    CDFID           INTEGER PRIMARY KEY AUTOINCREMENT,
    hospnum         TEXT COLLATE CI NOT NULL,
    amount          NUMERIC,
    TransDate       DATETIME,
    Remarks         TEXT COLLATE CI
);
CREATE INDEX ix_tbParsCDFTransaction_hospnum ON BILLING..tbParsCDFTransaction(hospnum);

CREATE TABLE BILLING..tbParsCDFUtilized (
    hospnum         TEXT COLLATE CI NOT NULL,
    amount          NUMERIC,
    TransDate       DATETIME
);
CREATE INDEX ix_tbParsCDFUtilized_hospnum ON BILLING..tbParsCDFUtilized(hospnum);
