-- The diet catalogue (the chart header shows the admission's diet).
CREATE TABLE BUILD_FILE..tbCoDiet (
    DietID          TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Diet            TEXT COLLATE CI,
    Remarks         TEXT COLLATE CI
);
