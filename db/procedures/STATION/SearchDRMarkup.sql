-- params: @MarkupID
-- One row of the station's mark-up table.
SELECT MarkupID, Markup, Description, Status, Operation
  FROM STATION..tbDRMarkUp
 WHERE CAST(MarkupID AS varchar(20)) = @MarkupID
