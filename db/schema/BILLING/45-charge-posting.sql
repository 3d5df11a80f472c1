-- What a station's posting adds to a bill line: the room, the requesting
-- doctor and the package the line came from.
ALTER TABLE BILLING..tbBillDailyBill ADD COLUMN RoomID TEXT COLLATE CI;
ALTER TABLE BILLING..tbBillDailyBill ADD COLUMN RequestDocCode TEXT COLLATE CI;
ALTER TABLE BILLING..tbBillDailyBill ADD COLUMN RequestDocName TEXT COLLATE CI;
ALTER TABLE BILLING..tbBillDailyBill ADD COLUMN PackageID TEXT COLLATE CI;
ALTER TABLE BILLING..tbBillOPDailyOut ADD COLUMN RoomID TEXT COLLATE CI;
ALTER TABLE BILLING..tbBillOPDailyOut ADD COLUMN RequestDocCode TEXT COLLATE CI;
ALTER TABLE BILLING..tbBillOPDailyOut ADD COLUMN RequestDocName TEXT COLLATE CI;
ALTER TABLE BILLING..tbBillOPDailyOut ADD COLUMN PackageID TEXT COLLATE CI;
