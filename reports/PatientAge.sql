-- The age a document prints for a patient: her age on the day it is
-- printed, as the chart, the patient list, the patient index and the slips
-- show it (registry::ageInYears: the year of the server's date less the year
-- of birth). The age a stay or a record wrote down is kept for the day it was
-- written, so it is printed only when no birth date is recorded.
--
-- {BirthDate}: the patient's birth date (PATIENT_DATA..tbMaster.BirthDate);
-- {RecordedAge}: the age the stay or record holds (tbPatient.Age, ...).
CASE WHEN {BirthDate} IS NULL THEN LTRIM(RTRIM(ISNULL({RecordedAge}, ''))) ELSE CONCAT(DATEDIFF(year, {BirthDate}, GETDATE()), '') END
