-- params: @HospNum, @AllergyID1, @AllergyID2, @AllergyID3, @AllergyID4, @AllergyID5, @Others
-- The patient's allergy row, written over or added.
UPDATE PATIENT_DATA..tbMasterAllergies
   SET AllergyID1 = @AllergyID1, AllergyID2 = @AllergyID2, AllergyID3 = @AllergyID3,
       AllergyID4 = @AllergyID4, AllergyID5 = @AllergyID5, Others = @Others
 WHERE Hospnum = @HospNum;
INSERT INTO PATIENT_DATA..tbMasterAllergies (Hospnum, AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5, Others)
SELECT @HospNum, @AllergyID1, @AllergyID2, @AllergyID3, @AllergyID4, @AllergyID5, @Others
 WHERE NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbMasterAllergies WHERE Hospnum = @HospNum)
