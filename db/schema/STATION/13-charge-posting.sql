-- Charge posting: the slip print table, the oxygen monitoring and the log of
-- supervised price changes.

-- The rows a charge slip prints (stock items; services print from the bill
-- lines). Keyed by the slip number, so one workstation's save never touches
-- another's slip.
CREATE TABLE STATION..tbDRChargePrint (
    PrintID         INTEGER PRIMARY KEY AUTOINCREMENT,
    ChargeSlip      TEXT COLLATE CI NOT NULL,
    ItemID          TEXT COLLATE CI,
    Amount          NUMERIC DEFAULT 0,
    Quantity        NUMERIC DEFAULT 0,
    RevenueID       TEXT COLLATE CI,
    Description     TEXT COLLATE CI
);
CREATE INDEX ix_tbDRChargePrint_ChargeSlip ON STATION..tbDRChargePrint(ChargeSlip);

-- Oxygen charged by PSI reading: the readings and the tank of each posted row.
CREATE TABLE STATION..tbDROxygenMonitoring (
    MonitorID       INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum           TEXT COLLATE CI,
    ChargeSlip      TEXT COLLATE CI,
    ItemID          TEXT COLLATE CI,
    InitialReading  NUMERIC DEFAULT 0,
    LastReading     NUMERIC DEFAULT 0,
    Quantity        TEXT COLLATE CI,
    Amount          TEXT COLLATE CI,
    TankNumber      TEXT COLLATE CI,   -- an identifier: "0105" and "12/3" kept as typed
    UserID          TEXT COLLATE CI,
    StationID       TEXT COLLATE CI,
    TransDate       DATETIME
);

-- Unit prices a supervisor allowed below their floor.
CREATE TABLE STATION..tbDRSupervisorTransaction (
    TransID         INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum           TEXT COLLATE CI,
    RevenueID       TEXT COLLATE CI,
    ItemID          TEXT COLLATE CI,
    SupervisorCode  TEXT COLLATE CI,
    ChargeSlip      TEXT COLLATE CI,
    Remarks         TEXT COLLATE CI,
    OldPrice        NUMERIC DEFAULT 0,
    NewPrice        NUMERIC DEFAULT 0,
    UserID          TEXT COLLATE CI,
    TransDate       DATETIME
);
