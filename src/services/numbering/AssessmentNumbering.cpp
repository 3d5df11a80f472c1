/*
 * Chooses how an assessment number is written and which counter it comes from, then takes it
 * through takeNumber. The forms are plain values, so choosing one touches no counter; the number
 * is consumed in takeAssessmentNumber.
 */
#include "services/numbering/AssessmentNumbering.h"

#include "services/Parameters.h"
#include "wider/VisitNumber.h"

namespace numbering {

SlipForm cashAssessmentForm(const QString &newFormat, bool fifteen, const QString &birFormat, bool outPatientVisit)
{
    // The fifteen setting has no effect without newFormat. With both set, an out-patient counter
    // at 42 and a birFormat of "000000" give "DR1000042".
    if (newFormat.isEmpty() || !fifteen)
        return clinicalAssessmentForm(newFormat);
    if (outPatientVisit)
        return {SlipCounter::OChargeSlip, QStringLiteral("DR1"), birFormat, QString()};
    return {SlipCounter::IChargeSlip, QStringLiteral("DR2"), birFormat, QString()};
}

SlipForm cashAssessmentForm(const QString &idNum)
{
    const clsParameters &settings = Parameters();
    return cashAssessmentForm(settings.NewCSlipFormat(), settings.FifteenCSlipFormat(), settings.BirCSlipFormat(),
                              IsOutPatientVisit(idNum));
}

SlipForm clinicalAssessmentForm(const QString &newFormat)
{
    return {SlipCounter::AssessNum, QStringLiteral("DR"), newFormat, QString()};
}

SlipForm walkInAssessmentForm()
{
    return {SlipCounter::Chargeslip, QStringLiteral("C"), QString(), QStringLiteral("D")};
}

QString takeAssessmentNumber(db::Connection &connection, const SlipForm &form)
{
    // A test that answers false ends takeNumber's loop after one value and replaces its default
    // search of bill lines and stock cards.
    return takeNumber(connection, form, [](const QString &) { return false; });
}

} // namespace numbering
