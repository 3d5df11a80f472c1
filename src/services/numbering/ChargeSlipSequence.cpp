/*
 * Finds a free charge-slip number from a typed start and can make it the station's next number.
 * FindNextChargeSlip only reads; storeNextChargeSlip locks the counter, compares it with what the
 * user saw, runs the same search again and then writes. The repeated search matters because
 * numbers may have been used since the user's first one.
 */
#include "services/numbering/ChargeSlipSequence.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SaveCheck.h"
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
    // Ten digits at most keep toLongLong from overflowing. The range test is still needed:
    // 3000000000 passes the pattern but exceeds 2147483647 and gives 0.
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
    // The empty format selects the plain form whatever the station's settings say, so 100 is
    // tested as "C100D".
    const SlipForm plain = chargeSlipForm(QString(), false, QString(), false);
    qint64 n = start;
    if (used(plain.format(n))) {
        // Stepping past used numbers needs the stepping counter's row.
        if (!hasSteppingRow(connection))
            return {Kind::NoSteppingRow, start};
        // The start is known to be used, so the step comes before the test. With C100D and C101D
        // taken, a start of 100 ends at 102.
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
    // The lock must come before the comparison and the search; it holds off other workstations'
    // changes to the counter until this transaction ends.
    const db::Recordset counter =
        db::readToSave(connection, QStringLiteral("Select Chargeslip from STATION..tbDRChargeSlip WITH (UPDLOCK, HOLDLOCK)"));
    if (counter.eof())
        return {Kind::NoCounterRow};
    // A number another workstation took since the dialog read the counter is
    // never handed out again by setting the counter back over it.
    const qint64 now = counter.isNull(QStringLiteral("Chargeslip")) ? -1 : counter.valueAt(0, 0).toLongLong();
    db::requireStillAsRead(connection, now == shownCounter,
                           db::changedMeanwhileMessage(QStringLiteral("The next charge slip number was changed to ")
                                                       + QString::number(now)));
    SequenceResult found = FindNextChargeSlip(connection, typed, isUsed);
    // Nothing has been written yet, so leaving without a commit loses nothing.
    if (found.kind != Kind::Found)
        return found;
    connection.execute(QStringLiteral("Update STATION..tbDRChargeSlip Set Chargeslip = ?"), {found.number});
    // A number different from the typed start means the search stepped, which also proves that the
    // stepping row exists.
    if (found.number != sequenceStart(typed))
        connection.execute(QStringLiteral("Update STATION..tbCLChargeSlip Set Chargeslip = ?"), {found.number});
    transaction.commit();
    // The search read the counter before the update, so the result is brought in line with what
    // was stored.
    found.counter = found.number;
    return found;
}

} // namespace numbering
