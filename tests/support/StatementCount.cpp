/*
 * Tallies the statements a connection reports to its observer, keyed by text and values together,
 * so that a repeated read shows as a count above one. The observer points at this object, and the
 * destructor removes it; the connection must therefore outlive the counter.
 */
#include "support/StatementCount.h"

#include "platform/db/Connection.h"

#include <QVariant>

namespace testsupport {

StatementCount::StatementCount(db::Connection &connection) : m_connection(connection)
{
    connection.setStatementObserver([this](const QString &tsql, const QVariantList &params) {
        QStringList values;
        for (const QVariant &v : params)
            values << v.toString();
        ++m_times[tsql.simplified() + QStringLiteral(" <- ") + values.join(QStringLiteral(", "))];
    });
}

StatementCount::~StatementCount()
{
    m_connection.setStatementObserver({});
}

// Adds up the entries that differ only in their values. Keys hold simplified text, so a phrase
// with line breaks or double spaces does not match a statement.
int StatementCount::timesOf(const QString &phrase) const
{
    int times = 0;
    for (auto it = m_times.cbegin(); it != m_times.cend(); ++it)
        if (it.key().contains(phrase))
            times += it.value();
    return times;
}

QStringList StatementCount::sentTwice() const
{
    QStringList twice;
    for (auto it = m_times.cbegin(); it != m_times.cend(); ++it)
        if (it.value() > 1)
            twice << QStringLiteral("%1 times: %2").arg(it.value()).arg(it.key().left(300));
    return twice;
}

} // namespace testsupport
