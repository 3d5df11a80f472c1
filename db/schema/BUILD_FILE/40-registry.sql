-- The look-up of a guarantor company by the account number a stay carries.
CREATE INDEX ix_tbCoCompany_AccountNum ON BUILD_FILE..tbCoCompany(AccountNum);
