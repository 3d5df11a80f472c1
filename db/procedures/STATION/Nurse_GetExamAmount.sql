-- params: @RevenueID, @RoomClass, @ExamID
-- The price of one examination for a room class (the rate letter A to I):
-- Amount, Null when the catalogue has no rate for that class; no row when the
-- department prices nothing here or the code is unknown.
SELECT CASE UPPER(@RoomClass)
         WHEN 'A' THEN RateA WHEN 'B' THEN RateB WHEN 'C' THEN RateC
         WHEN 'D' THEN RateD WHEN 'E' THEN RateE WHEN 'F' THEN RateF
         WHEN 'G' THEN RateG WHEN 'H' THEN RateH WHEN 'I' THEN RateI END AS Amount
  FROM (SELECT 'LB' AS RevenueID, LabExamID AS ExamID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI FROM BUILD_FILE..tbCoLabExam
        UNION ALL SELECT 'XR', XrayExamID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI FROM BUILD_FILE..tbCoXrayExam
        UNION ALL SELECT 'US', UltraExamID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI FROM BUILD_FILE..tbCoUltraExam
        UNION ALL SELECT 'PT', PTExamID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI FROM BUILD_FILE..tbCoPTExam
        UNION ALL SELECT 'CT', CTExamID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI FROM BUILD_FILE..tbCoCTExam
        UNION ALL SELECT 'PA', RTSExamID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI FROM BUILD_FILE..tbCoRTSExam
        UNION ALL SELECT 'AU', AudioExamID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI FROM BUILD_FILE..tbCoAudioExam
        UNION ALL SELECT 'HS', HSExamID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI FROM BUILD_FILE..tbCoHSExam
        UNION ALL SELECT 'NU', NucExamID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI FROM BUILD_FILE..tbCoNucExam) AS priced
 WHERE priced.RevenueID = RTRIM(@RevenueID) AND priced.ExamID = RTRIM(@ExamID)
