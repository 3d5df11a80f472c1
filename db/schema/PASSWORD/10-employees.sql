-- Employees of the hospital and the departments they may work in.
-- AccessCode holds the enciphered code (the keyed cipher of the login and
-- validation dialogs), never the plain text.
CREATE TABLE PASSWORD..tbPasswordMain (
    EmployeeID          TEXT COLLATE CI NOT NULL PRIMARY KEY,
    LastName            TEXT COLLATE CI,
    FirstName           TEXT COLLATE CI,
    MiddleName          TEXT COLLATE CI,
    OriginalDepartment  TEXT COLLATE CI,
    Position            TEXT COLLATE CI,
    AccessCode          TEXT COLLATE CI,
    Status              TEXT COLLATE CI DEFAULT 'A'
);
CREATE INDEX ix_tbPasswordMain_LastName ON PASSWORD..tbPasswordMain(LastName);
CREATE INDEX ix_tbPasswordMain_Department ON PASSWORD..tbPasswordMain(OriginalDepartment);

-- Further departments (by password department code) an employee may work in.
CREATE TABLE PASSWORD..tbPasswordDepartment (
    EmployeeID          TEXT COLLATE CI NOT NULL,
    PasswordDeptCode    TEXT COLLATE CI NOT NULL,
    PRIMARY KEY (EmployeeID, PasswordDeptCode)
);
