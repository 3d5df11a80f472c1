-- The counter of transcription assessments: the one row holds the next
-- number; a save raises it inside its own transaction.
CREATE TABLE BILLING..tbAssessmentNum (
    AssessmentNum   INTEGER NOT NULL
);
