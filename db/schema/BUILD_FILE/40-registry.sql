-- The diet catalogue (the chart header shows the admission's diet), and the
-- look-up of a guarantor company by the account number a stay carries.
CREATE TABLE BUILD_FILE..tbCoDiet (
    DietID          TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Diet            TEXT COLLATE CI,
    Remarks         TEXT COLLATE CI
);

CREATE INDEX ix_tbCoCompany_AccountNum ON BUILD_FILE..tbCoCompany(AccountNum);
