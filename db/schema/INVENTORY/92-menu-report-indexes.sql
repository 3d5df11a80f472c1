-- The list of a patient's procedures and supplies reads the items issued to
-- every stay of one hospital number.
CREATE INDEX ix_tbInvStockCard_HospNum ON INVENTORY..tbInvStockCard(HospNum);
