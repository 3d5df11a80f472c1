/*
 * Hands out credit-memo and adjustment-slip numbers from two database counters that share one pair
 * of routines. current only reads the counter, while take raises it and returns the value it had
 * before.
 */
#include "wider/DrugChargeslip.h"

#include "platform/db/Connection.h"

namespace {

const DrugChargeslip::Counter CreditMemos{"INVENTORY..tbInvCreditMemoCounter", "CreditMemo"};
const DrugChargeslip::Counter AdjustmentSlips{"INVENTORY..tbInvAdjustmentSlipCounter", "AdjustmentSlip"};

} // namespace

QString DrugChargeslip::current(const Counter &counter) const
{
    // MAX over an empty table still gives a row, holding NULL, hence the isNull test. The answer
    // "1" is also what take tries first on such a table.
    const db::Recordset rs = m_connection().query(
        QStringLiteral("SELECT MAX(%1) AS Next FROM %2").arg(QLatin1String(counter.column), QLatin1String(counter.table)));
    if (rs.eof() || rs.isNull(QStringLiteral("Next")))
        return QStringLiteral("1");
    return QString::number(qint64(rs.number(QStringLiteral("Next"))));
}

QString DrugChargeslip::take(const Counter &counter, const std::function<bool(const QString &number)> &isUsed)
{
    db::Connection &conn = m_connection();
    const QString table = QLatin1String(counter.table);
    const QString column = QLatin1String(counter.column);
    // A hospital without the row starts at 1.
    conn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT 1 WHERE NOT EXISTS (SELECT %2 FROM %1)").arg(table, column));
    // With the counter at 7, the update makes it 8 and 7 is tried; if isUsed knows 7, the next
    // round stores 9 and tries 8. The loop ends only at a number isUsed does not know, or at once
    // when no isUsed is given.
    for (;;) {
        conn.execute(QStringLiteral("UPDATE %1 SET %2 = %2 + 1").arg(table, column));
        const db::Recordset rs = conn.query(QStringLiteral("SELECT MAX(%2) AS Taken FROM %1").arg(table, column));
        const QString number = QString::number(qint64(rs.number(QStringLiteral("Taken"))) - 1);
        if (!isUsed || !isUsed(number))
            return number;
    }
}

QString DrugChargeslip::CurrentCreditMemo() const
{
    return current(CreditMemos);
}

QString DrugChargeslip::TakeCreditMemo(const std::function<bool(const QString &number)> &isUsed)
{
    return take(CreditMemos, isUsed);
}

QString DrugChargeslip::CurrentAdjustmentSlip() const
{
    return current(AdjustmentSlips);
}

QString DrugChargeslip::TakeAdjustmentSlip(const std::function<bool(const QString &number)> &isUsed)
{
    return take(AdjustmentSlips, isUsed);
}
