-- The hospital's diet catalogue, listed by the code search (diets).
CREATE TABLE BUILD_FILE..tbCoDiet (
    DietID      TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Diet        TEXT COLLATE CI,
    Remarks     TEXT COLLATE CI,
    Status      TEXT COLLATE CI DEFAULT 'A'
);
CREATE INDEX ix_tbCoDiet_Diet ON BUILD_FILE..tbCoDiet(Diet);
