#pragma once

#include <QString>

// The hospital's numbering of stays: an out-patient (OPD or ER) visit's
// number ends in "B" (upper case), an admission's does not.

// The rule as the windows apply it: on the number with its blanks trimmed.
bool IsOutPatientVisit(const QString &idNum);

// The same test on the number exactly as given, where a number with a
// trailing blank is read as an admission's (the statements and components
// that take the number untrimmed).
bool IsOutPatientVisitAsGiven(const QString &idNum);
