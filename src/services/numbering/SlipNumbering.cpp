/*
 * Builds slip numbers from the station's counter row and takes them without two workstations
 * getting the same one. A SlipForm ties a counter column to a way of writing its value;
 * chargeSlipForm picks one from the settings, and takeNumber advances that counter until the
 * written number passes the used test. counterValue just looks at the next number and reserves
 * nothing.
 */
#include "services/numbering/SlipNumbering.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/checks/SlipNumbers.h"

namespace numbering {

namespace {

// Fixed column names only: the statements never carry user text.
QString columnOf(SlipCounter counter)
{
    // The name goes straight into the SQL text because a column cannot be a bound parameter. The
    // return after the switch covers a value outside the enum.
    switch (counter) {
    case SlipCounter::Chargeslip: return QStringLiteral("Chargeslip");
    case SlipCounter::IChargeSlip: return QStringLiteral("IChargeSlip");
    case SlipCounter::OChargeSlip: return QStringLiteral("OChargeSlip");
    case SlipCounter::AssessNum: return QStringLiteral("AssessNum");
    }
    return QStringLiteral("Chargeslip");
}

} // namespace

QString SlipForm::format(qint64 value) const
{
    // A number pattern pads with its zeros; "#" places add nothing.
    const int width = int(pattern.count(QLatin1Char('0')));
    const QString digits = QString::number(value).rightJustified(width, QLatin1Char('0'));
    return prefix + digits + suffix;
}

SlipForm chargeSlipForm(const QString &newFormat, bool fifteen, const QString &birFormat, bool outPatientVisit)
{
    // The order of the tests matters: an empty newFormat gives the plain form even when fifteen is
    // set.
    if (newFormat.isEmpty())
        return {SlipCounter::Chargeslip, QStringLiteral("C"), QString(), QStringLiteral("D")};
    if (!fifteen)
        return {SlipCounter::Chargeslip, QStringLiteral("C"), newFormat, QStringLiteral("D")};
    if (outPatientVisit)
        return {SlipCounter::OChargeSlip, QStringLiteral("DR1"), birFormat, QString()};
    return {SlipCounter::IChargeSlip, QStringLiteral("DR2"), birFormat, QString()};
}

SlipForm chargeSlipForm(const QString &idNum)
{
    const clsParameters &settings = Parameters();
    return chargeSlipForm(settings.NewCSlipFormat(), settings.FifteenCSlipFormat(), settings.BirCSlipFormat(),
                          IsOutPatientVisit(idNum));
}

QString takeNumber(db::Connection &connection, const SlipForm &form, const UsedTest &isUsed)
{
    const QString column = columnOf(form.counter);
    // A Null counter matches no row here, so the update reports 0 rows and takeNumber answers
    // empty.
    const QString advance = QStringLiteral("Update STATION..tbDRChargeSlip Set %1 = %1 + 1 Where %1 Is Not Null").arg(column);
    // The counter holds the next number to issue, so after 57 has been raised to 58 the number
    // taken is 57.
    const QString taken = QStringLiteral("Select %1 - 1 As Taken from STATION..tbDRChargeSlip Where %1 Is Not Null").arg(column);
    const UsedTest used =
        isUsed ? isUsed : UsedTest([&connection](const QString &number) { return IsRefNumUsed(connection, number); });

    db::Transaction transaction(connection);
    QString number;
    // Updating before reading takes the row's write lock first; reading first would let two
    // workstations see the same value. A used number sends the loop round again, and the values
    // passed over stay consumed once the transaction commits.
    do {
        if (connection.execute(advance) < 1)
            return {};
        const db::Recordset rs = connection.query(taken);
        if (rs.isEmpty())
            return {};
        number = form.format(rs.valueAt(0, 0).toLongLong());
    } while (used(number));
    transaction.commit();
    return number;
}

qint64 counterValue(db::Connection &connection, SlipCounter counter)
{
    const db::Recordset rs = connection.query(QStringLiteral("Select %1 from STATION..tbDRChargeSlip").arg(columnOf(counter)));
    // Callers test for a negative value, so a missing row and a Null counter need no separate
    // handling.
    if (rs.isEmpty() || rs.valueAt(0, 0).isNull())
        return -1;
    return rs.valueAt(0, 0).toLongLong();
}

} // namespace numbering
