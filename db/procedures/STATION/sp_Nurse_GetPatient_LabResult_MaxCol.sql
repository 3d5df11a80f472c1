-- params: @IDNum
-- How many calendar days the laboratory results of an admission or visit
-- span (maxcol, from the first result's day to the last's) and the first
-- result's day (StartDate); no row when it has no result.
SELECT DATEDIFF(day, MIN(r.ResultDate), MAX(r.ResultDate)) + 1 AS maxcol,
       CONVERT(date, MIN(r.ResultDate)) AS StartDate
  FROM LABORATORY..tbLabResult r
 WHERE r.IDNum = @IDNum
HAVING COUNT(*) > 0
