-- params: @IDNum, @ItemID, @Kind
-- How many of the patient's issued medicines are not yet fully administered:
-- kind 1 counts the same item only, any other kind every medicine.
SELECT COUNT(*) AS Unused
  FROM STATION..tbNursePatientMedicines
 WHERE IDNum = @IDNum
   AND ISNULL(QtyIssued, 0) > ISNULL(QtyAdministered, 0)
   AND (@Kind <> '1' OR ItemID = @ItemID)
