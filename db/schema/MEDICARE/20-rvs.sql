-- The relative-value scale and the procedures linked to its codes.
CREATE TABLE MEDICARE..tbMedRVS (
    node_key        TEXT COLLATE CI NOT NULL PRIMARY KEY,
    description     TEXT COLLATE CI,
    Unit            NUMERIC,
    parent_key      TEXT COLLATE CI
);
CREATE INDEX ix_tbMedRVS_Description ON MEDICARE..tbMedRVS(description);

CREATE TABLE MEDICARE..tbMed_Procedures (
    RVSCode         TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    PackageID       TEXT COLLATE CI
);
CREATE INDEX ix_tbMed_Procedures_Description ON MEDICARE..tbMed_Procedures(Description);
