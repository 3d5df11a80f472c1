-- params: @IDNum
-- One row when the admission or visit is covered by PhilHealth (a member or a
-- member's dependent).
SELECT IDNum, Membership
  FROM (SELECT IDNum, Membership FROM PATIENT_DATA..tbPatient WHERE IDNum = @IDNum
        UNION ALL
        SELECT IDNum, Membership FROM PATIENT_DATA..tbOutPatient WHERE IDNum = @IDNum) v
 WHERE ISNULL(Membership, '') LIKE 'PHIC%'
