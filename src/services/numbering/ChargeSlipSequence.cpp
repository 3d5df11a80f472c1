#include "services/numbering/ChargeSlipSequence.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "services/checks/SlipNumbers.h"

#include <QRegularExpression>

#include <limits>

namespace numbering {

namespace {

using Kind = SequenceResult::Kind;

bool hasSteppingRow(db::Connection &connection)
{
    return !connection.query(QStringLiteral("Select Chargeslip from STATION..tbCLChargeSlip")).isEmpty();
}

} // namespace

qint64 sequenceStart(const QString &typed)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    const QString text = typed.trimmed();
    if (!digits.match(text).hasMatch())
        return 0;
    const qint64 value = text.toLongLong();
    // The counter is a whole number column of the server (int).
    return value > 0 && value <= std::numeric_limits<qint32>::max() ? value : 0;
}

SequenceResult FindNextChargeSlip(db::Connection &connection, const QString &typed, const UsedTest &isUsed)
{
    const qint64 start = sequenceStart(typed);
    if (start == 0)
        return {Kind::NotAWholeNumber};
    const UsedTest used =
        isUsed ? isUsed : UsedTest([&connection](const QString &number) { return IsRefNumUsed(connection, number); });
    const SlipForm plain = chargeSlipForm(QString(), false, QString(), false);
    qint64 n = start;
    if (used(plain.format(n))) {
        // Stepping past used numbers needs the stepping counter's row.
        if (!hasSteppingRow(connection))
            return {Kind::NoSteppingRow, start};
        do
            ++n;
        while (used(plain.format(n)) && n < std::numeric_limits<qint32>::max());
    }
    return {Kind::Found, n, counterValue(connection, SlipCounter::Chargeslip)};
}

SequenceResult storeNextChargeSlip(db::Connection &connection, const QString &typed, qint64 shownCounter,
                                   const UsedTest &isUsed)
{
    db::Transaction transaction(connection);
    SequenceResult found = FindNextChargeSlip(connection, typed, isUsed);
    if (found.kind != Kind::Found)
        return found;
    const int changed = connection.execute(
        QStringLiteral("Update STATION..tbDRChargeSlip Set Chargeslip = ? Where Chargeslip = ?"), {found.number, shownCounter});
    if (changed < 1) {
        const qint64 now = counterValue(connection, SlipCounter::Chargeslip);
        const bool noRow = connection.query(QStringLiteral("Select 1 from STATION..tbDRChargeSlip")).isEmpty();
        return {noRow ? Kind::NoCounterRow : Kind::CounterChanged, found.number, now};
    }
    if (found.number != sequenceStart(typed))
        connection.execute(QStringLiteral("Update STATION..tbCLChargeSlip Set Chargeslip = ?"), {found.number});
    transaction.commit();
    found.counter = found.number;
    return found;
}

} // namespace numbering
