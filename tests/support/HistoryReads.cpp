/*
 * Collects the statements a connection sends through its observer, then asks for their query plans
 * afterwards.
 */
#include "support/HistoryReads.h"

#include "platform/db/Connection.h"
#include "platform/db/QueryPlan.h"

namespace testsupport {

HistoryReads::HistoryReads(db::Connection &connection) : m_connection(connection)
{
    // emplace leaves an existing entry alone, so a repeated statement keeps its first values. The
    // lambda holds this, which is why the destructor must clear the observer.
    connection.setStatementObserver(
        [this](const QString &tsql, const QVariantList &params) { m_sent.emplace(tsql, params); });
}

HistoryReads::~HistoryReads()
{
    m_connection.setStatementObserver({});
}

QStringList HistoryReads::fullReads()
{
    // The plans are asked on the same connection: no more statements to watch.
    m_connection.setStatementObserver({});
    QStringList found;
    // Goes by statement text, the map's order, not by the order of sending.
    for (const auto &[tsql, params] : m_sent) {
        const db::plans::Check check = db::plans::check(m_connection, tsql, params);
        if (!check.historyScans.isEmpty())
            found << QStringLiteral("%1\n    %2").arg(check.historyScans.join(QStringLiteral("; ")),
                                                    tsql.simplified().left(300));
    }
    return found;
}

QStringList HistoryReads::plansOf(const QString &part)
{
    // Left on, the observer would add the plan queries to m_sent during the loop over it.
    m_connection.setStatementObserver({});
    QStringList steps;
    for (const auto &[tsql, params] : m_sent) {
        if (tsql.contains(part, Qt::CaseInsensitive))
            steps << db::plans::check(m_connection, tsql, params).plan;
    }
    return steps;
}

} // namespace testsupport
