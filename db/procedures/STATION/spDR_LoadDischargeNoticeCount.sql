-- params:
-- How many discharge notices wait for this station's clearance: orders sent
-- to Billing (final 'F', processing sheet printed 'P' or forwarded 'Y'; not
-- the preliminary 'S' nor the revoked 'R') of admissions not yet discharged,
-- without a station clearance ('DR' row with a ClearDate). One row, RecCount.
SELECT COUNT(*) AS RecCount
  FROM STATION..TBNURSEDISCHARGENOTICE AS n
  LEFT OUTER JOIN PATIENT_DATA..tbPatient AS p ON p.IDNum = n.IDNum
 WHERE n.RecordStatus IN ('F', 'P', 'Y')
   AND p.DcrDate IS NULL
   AND NOT EXISTS (SELECT 1 FROM STATION..tbNurseDepartmentClearance AS c
                    WHERE c.IDNum = n.IDNum AND c.RevenueID = 'DR'
                      AND c.ClearDate IS NOT NULL AND c.ClearDate <> '')
