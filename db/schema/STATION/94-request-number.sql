-- The next request number is the highest numeric value among the
-- communication file's numbers, plus one (Nurse_AppendNurseLogBook). This
-- index keeps those values in order, so that a send reads the highest one at
-- once instead of converting every number of the file for every line sent.
-- `RequestNum + 0` is the embedded database's own arithmetic, with no function
-- of the program's, so every writer of the file keeps the index up to date:
-- the other departments and the data generator as well as the station.
-- The numbering statement writes the same expression, which is what lets the
-- database use the index.
CREATE INDEX ix_tbNurseCommunicationFile_RequestNumValue ON STATION..tbNurseCommunicationFile(RequestNum + 0);
