#pragma once

// Program-wide values that the shared checks and lookups leave for their
// callers (and that the order windows set for them). One instance.

#include <QString>

struct CheckValues {
    // The patient's tags: LoadPatientTags reads them, the order remarks
    // dialog sets the two IDs before UpdatePatientOtherInfo.
    QString TransplantID;     // "0" none, "1" transplant
    QString DialysisID;       // "0" none, "1" pre-dialysis, "2" post-dialysis
    QString TransplantText;   // "Non_Transplant" or "Transplant"
    QString DialysisText;     // "None", "Pre-Dialysis" or "Post-Dialysis"

    // Left by GetLabExamSpecimen.
    QString SpecimenCode;     // "0" when the exam has none, "" when it has several
    bool MultiSpecimenFlag = false;

    // Left by LoadRevenueLocation: the stock location of the revenue last found.
    QString RevenueLocationID;

    // The texts IsExamPending shows around the request date (the chart sets
    // them when it is initialised).
    QString PendingExamPrefix = QStringLiteral("The same exam had been requested at...");
    QString PendingExamSuffix = QStringLiteral("   and it is Pending...");
};

CheckValues &checkValues();

// Back to the values before start-up (tests).
void resetCheckValues();
