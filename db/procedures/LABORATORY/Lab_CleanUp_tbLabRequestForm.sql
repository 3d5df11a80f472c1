-- params: @UserID, @SendID
-- Clears the rows of the form being built (a rebuild of the same send) and
-- the user's forms of earlier days; forms of other sends of today stay, so
-- two workstations building at once never clear each other's rows.
DELETE FROM LABORATORY..tbLabRequestForm
 WHERE SendID = @SendID
    OR (UserID = @UserID AND Created < CONVERT(date, GETDATE()))
