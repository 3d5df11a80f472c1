-- The item master: medicines and supplies by item code. ReorderLevel is the
-- stock below which the stock-monitoring report marks an item for reorder.
CREATE TABLE INVENTORY..tbInvMaster (
    ItemID          TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    Unit            TEXT COLLATE CI,
    ReorderLevel    NUMERIC DEFAULT 0,
    Status          TEXT COLLATE CI DEFAULT 'A'
);
CREATE INDEX ix_tbInvMaster_Description ON INVENTORY..tbInvMaster(Description);
