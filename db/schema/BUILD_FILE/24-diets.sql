-- The hospital's diet catalogue, listed by the code search (diets).
CREATE TABLE BUILD_FILE..tbCoDiet (
    DietID      TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Diet        TEXT COLLATE CI,
    Remarks     TEXT COLLATE CI,
    Status      TEXT COLLATE CI DEFAULT 'A'
);
CREATE INDEX ix_tbCoDiet_Diet ON BUILD_FILE..tbCoDiet(Diet);

-- The dosage catalogue, listed by the code search (dosages). Frequency is
-- how many units one dosage gives, the quantity a medicine row takes.
CREATE TABLE BUILD_FILE..tbCoDosage (
    DosageID    TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Dosage      TEXT COLLATE CI,
    Frequency   NUMERIC DEFAULT 1,
    Status      TEXT COLLATE CI DEFAULT 'A'
);
CREATE INDEX ix_tbCoDosage_Dosage ON BUILD_FILE..tbCoDosage(Dosage);
