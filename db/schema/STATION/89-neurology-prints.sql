-- A nerve-conduction and electromyography study's data, by the tracing's
-- file number, as its printed report lists them.
CREATE TABLE STATION..tbNENCVData (
    FileNumber      TEXT COLLATE CI NOT NULL,
    LineNum         INTEGER NOT NULL,
    Nerve           TEXT COLLATE CI,
    Site            TEXT COLLATE CI,
    Latency         TEXT COLLATE CI,
    Amplitude       TEXT COLLATE CI,
    Velocity        TEXT COLLATE CI,
    PRIMARY KEY (FileNumber, LineNum)
);
CREATE TABLE STATION..tbNEEMGData (
    FileNumber      TEXT COLLATE CI NOT NULL,
    LineNum         INTEGER NOT NULL,
    Muscle          TEXT COLLATE CI,
    Insertional     TEXT COLLATE CI,
    Spontaneous     TEXT COLLATE CI,
    MUAP            TEXT COLLATE CI,
    Recruitment     TEXT COLLATE CI,
    PRIMARY KEY (FileNumber, LineNum)
);
CREATE INDEX ix_tbDepartmentResult_File ON STATION..tbDepartmentResult(FileNumber);
CREATE INDEX ix_tbDepartmentResult_Request ON STATION..tbDepartmentResult(RequestNum);
