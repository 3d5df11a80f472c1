-- What the ward requests read of the inventory: the items tagged as high
-- alert or kept refrigerated, which the medicine request window warns about.
CREATE TABLE INVENTORY..tbInvItemTags (
    ItemID          TEXT COLLATE CI NOT NULL PRIMARY KEY,
    HighAlert       INTEGER DEFAULT 0,
    Refrigerated    INTEGER DEFAULT 0
);
