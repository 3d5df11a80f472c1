-- The operating rooms of the operating-room department. STATUS 'Y' (or Null)
-- is a room in use; the lists show the rooms by SORTORDER.
CREATE TABLE SCHEDULE..tbORRoom (
    RoomID      INTEGER PRIMARY KEY AUTOINCREMENT,
    RoomName    TEXT COLLATE CI,
    STATUS      TEXT COLLATE CI,
    SORTORDER   INTEGER
);
