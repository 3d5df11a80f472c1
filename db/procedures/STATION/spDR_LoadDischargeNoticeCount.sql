-- params:
-- How many discharge notices wait for this station's clearance: orders sent
-- to Billing (final 'F', processing sheet printed 'P' or forwarded 'Y'; not
-- the preliminary 'S' nor the revoked 'R') of admissions not yet discharged,
-- without a station clearance ('DR' row with a ClearDate). One row, RecCount.
-- Counted from the admissions in the house (the discharge-date index finds
-- them), each looked up among the notices by its number: the count costs as
-- much as the census, however many notices the years have left. A notice
-- whose admission is not in the registry (an out-patient visit's) counts for
-- nothing.
SELECT COUNT(*) AS RecCount
  FROM PATIENT_DATA..tbPatient AS p
  JOIN STATION..TBNURSEDISCHARGENOTICE AS n ON n.IDNum = p.IDNum
 WHERE p.DcrDate IS NULL
   AND ISNULL(n.RecordStatus, '') IN ('F', 'P', 'Y')
   AND NOT EXISTS (SELECT 1 FROM STATION..tbNurseDepartmentClearance AS c
                    WHERE c.IDNum = n.IDNum AND c.RevenueID = 'DR'
                      AND c.ClearDate IS NOT NULL AND c.ClearDate <> '')
