-- params:
-- The active operating rooms in their order.
SELECT RoomName AS [Room Name]
  FROM SCHEDULE..tbORRoom
 WHERE ISNULL(Status, 'Y') = 'Y'
 ORDER BY SortOrder, RoomName
