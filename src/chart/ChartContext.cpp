/*
 * Derives from the loaded header the texts and answers other windows need; the methods only read
 * the header's own fields, never a box.
 */
#include "chart/ChartContext.h"

// The texts are copied when this is called, so the list does not follow a later reload. The
// guarantor and the admission texts are left out.
QList<std::pair<QString, QString>> ChartHeader::copiedBoxes() const
{
    return {{QStringLiteral("txtPatient"), txtPatient},
            {QStringLiteral("txtDoctor1"), txtDoctor1},
            {QStringLiteral("txtDoctor2"), txtDoctor2},
            {QStringLiteral("txtDoctor3"), txtDoctor3},
            {QStringLiteral("txtId"), txtId},
            {QStringLiteral("txtPno"), txtPno},
            {QStringLiteral("txtDateAdmitted"), txtDateAdmitted},
            {QStringLiteral("txtDateDischarged"), txtDateDischarged},
            {QStringLiteral("txtDob"), txtDob},
            {QStringLiteral("txtRoom"), txtRoom},
            {QStringLiteral("txtAge"), txtAge},
            {QStringLiteral("txtSex"), txtSex},
            {QStringLiteral("txtBloodType"), txtBloodType},
            {QStringLiteral("txtStatus"), txtStatus},
            {QStringLiteral("txtAdiet"), txtAdiet},
            {QStringLiteral("txtDiagnosis"), txtDiagnosis}};
}

bool ChartHeader::nameStartsWithBlank() const
{
    // The empty test must come first, as at(0) is not allowed on an empty string.
    return !txtPatient.isEmpty() && txtPatient.at(0) == QLatin1Char(' ');
}

QString ChartHeader::lastName() const
{
    // "Doe, Jane" gives "Doe"; a name without a comma comes back whole.
    return txtPatient.section(QLatin1Char(','), 0, 0).trimmed();
}
