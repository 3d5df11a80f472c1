-- Stock locations, packages, stock on hand, stock cards, credit memos and
-- the national formulary (PNF) list.

-- InventoryType 'C' central supply, 'P' pharmacy.
CREATE TABLE INVENTORY..tbInvLocation (
    LocationID      TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    InventoryType   TEXT COLLATE CI
);

-- Packages and their rates by class A to E.
CREATE TABLE INVENTORY..tbInvPackage (
    PackageID       TEXT COLLATE CI NOT NULL PRIMARY KEY,
    Description     TEXT COLLATE CI,
    RateA           NUMERIC,
    RateB           NUMERIC,
    RateC           NUMERIC,
    RateD           NUMERIC,
    RateE           NUMERIC,
    Status          TEXT COLLATE CI DEFAULT 'A'
);

-- Stock on hand of an item at a location.
CREATE TABLE INVENTORY..tbInvOnHand (
    LocationID      TEXT COLLATE CI NOT NULL,
    ItemID          TEXT COLLATE CI NOT NULL,
    OnHand          NUMERIC DEFAULT 0,
    PRIMARY KEY (LocationID, ItemID)
);

-- One line per item issued to (or returned by) a patient. RefNum is the
-- charge slip it was issued on; CreditMemoNum the credit memo of a return.
CREATE TABLE INVENTORY..tbInvStockCard (
    SequenceNumber  INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum         TEXT COLLATE CI,
    IDNum           TEXT COLLATE CI,
    ItemID          TEXT COLLATE CI,
    TransDate       DATETIME,
    RefNum          TEXT COLLATE CI,
    Quantity        NUMERIC DEFAULT 0,
    Amount          NUMERIC DEFAULT 0,
    UserID          TEXT COLLATE CI,
    DosageID        TEXT COLLATE CI,
    LocationID      TEXT COLLATE CI,
    RoomID          TEXT COLLATE CI,
    RevenueID       TEXT COLLATE CI,
    PatientType     TEXT COLLATE CI,
    CreditMemoNum   TEXT COLLATE CI,
    PackageID       TEXT COLLATE CI,
    Status          TEXT COLLATE CI
);
CREATE INDEX ix_tbInvStockCard_RefNum ON INVENTORY..tbInvStockCard(RefNum);
CREATE INDEX ix_tbInvStockCard_CreditMemo ON INVENTORY..tbInvStockCard(CreditMemoNum);
CREATE INDEX ix_tbInvStockCard_IDNum ON INVENTORY..tbInvStockCard(IDNum, ItemID);

-- The hospital's inventory keeps its stock on hand itself; here each line
-- moves it, in the statement that writes the line, whoever writes it: an
-- issue takes its quantity from the location, its revocation (a negative
-- quantity) puts it back, and a return (a line on a credit memo) puts back
-- what came back. An item the location does not stock has nothing to move.
CREATE TRIGGER INVENTORY..trInvStockCard_OnHand AFTER INSERT ON tbInvStockCard
BEGIN
    UPDATE tbInvOnHand
       SET OnHand = IFNULL(OnHand, 0)
                    - CASE WHEN IFNULL(NEW.CreditMemoNum, '') = '' THEN IFNULL(NEW.Quantity, 0) ELSE -IFNULL(NEW.Quantity, 0) END
     WHERE LocationID = NEW.LocationID AND ItemID = NEW.ItemID;
END;

-- The lines of a credit memo as the station prints it (written by
-- Pharma_AppendCM, cleared by Pharma_EraseCM).
CREATE TABLE INVENTORY..tbInvCreditMemo (
    LineID          INTEGER PRIMARY KEY AUTOINCREMENT,
    UserID          TEXT COLLATE CI,
    RefNum          TEXT COLLATE CI,
    Description     TEXT COLLATE CI,
    Quantity        NUMERIC DEFAULT 0,
    Amount          NUMERIC DEFAULT 0,
    ChargeSlip      TEXT COLLATE CI,
    QtyIssued       INTEGER DEFAULT 0,
    IDNum           TEXT COLLATE CI,
    TransDate       DATETIME
);
CREATE INDEX ix_tbInvCreditMemo_RefNum ON INVENTORY..tbInvCreditMemo(RefNum, IDNum);

-- Items on the Philippine National Formulary.
CREATE TABLE INVENTORY..tbInvPNFList (
    ItemID          TEXT COLLATE CI NOT NULL PRIMARY KEY,
    GenericName     TEXT COLLATE CI
);
