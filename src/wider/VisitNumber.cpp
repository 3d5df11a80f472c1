/*
 * Tells out-patient numbers by their last character: "12B " passes only once trimmed.
 */
#include "wider/VisitNumber.h"

bool IsOutPatientVisit(const QString &idNum)
{
    return IsOutPatientVisitAsGiven(idNum.trimmed());
}

bool IsOutPatientVisitAsGiven(const QString &idNum)
{
    return idNum.endsWith(QLatin1Char('B'));
}
