-- params: @MarkupID, @Markup, @Description, @Status, @Operation
-- Code "NEW" adds a row (its code is the next number); any other code
-- changes that row.
INSERT INTO STATION..tbDRMarkUp (Markup, Description, Status, Operation)
SELECT CAST(@Markup AS numeric(18, 4)), @Description, @Status, @Operation
 WHERE @MarkupID = 'NEW';
UPDATE STATION..tbDRMarkUp
   SET Markup = CAST(@Markup AS numeric(18, 4)), Description = @Description, Status = @Status, Operation = @Operation
 WHERE @MarkupID <> 'NEW' AND CAST(MarkupID AS varchar(20)) = @MarkupID
