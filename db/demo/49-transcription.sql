-- The next transcription assessment of the demo hospital.
INSERT INTO BILLING..tbAssessmentNum (AssessmentNum) VALUES (7001);
