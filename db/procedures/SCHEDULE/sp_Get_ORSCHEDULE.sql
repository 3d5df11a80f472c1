-- params: @ScheduleDate
-- The bookings and requests of one day (the date part of @ScheduleDate),
-- cancelled ones left out.
SELECT RoomName, StartTime, Length, Description, CategoryName
  FROM SCHEDULE..tbORSchedule
 WHERE StartTime >= CONVERT(datetime, CONVERT(date, @ScheduleDate))
   AND StartTime < DATEADD(day, 1, CONVERT(date, @ScheduleDate))
   AND ISNULL(Status, 'B') <> 'C'
 ORDER BY StartTime, RoomName
