-- The station each employee works for ("ALL": every station), read by the
-- login component; the charge-slip sequence setting lets only a user of
-- every station search another station.
ALTER TABLE PASSWORD..tbPasswordMain ADD COLUMN Station TEXT COLLATE CI;
