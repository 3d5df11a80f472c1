-- Indexes that keep what the station asks every few seconds, or for every
-- chart it opens, as cheap on a hospital's whole history as on its first day.

-- The labor alert (every few seconds) and the mothers-in-labor list look for
-- current rows without an end: the partial indexes hold those rows only, as
-- many as mothers are in labor, while every past stay leaves its rows behind.
-- Each index's WHERE is written as its statement writes the condition, which
-- is what lets the embedded database use it.
CREATE INDEX ix_TBMOTHERLABOR_InLabor ON STATION..TBMOTHERLABOR(IDNUM, ENDLABOR, PREVIOUS)
    WHERE ISNULL(ENDLABOR,'')='' AND ISNULL(PREVIOUS,0)= 0;
CREATE INDEX ix_TBMOTHERLABOR_Mothers ON STATION..TBMOTHERLABOR(STARTEDLABOR, LaborID)
    WHERE ENDLABOR IS NULL AND ISNULL(PREVIOUS, 0) = 0;
