/*
 * Makes a save fail at each of its writes in turn. Temporary triggers on the watched tables add a
 * row to tbFaultWrites per write and abort the one that brings the count to the chosen number.
 * failEachWriteInTurn() raises that number run by run, and snapshot() gives the text a test
 * compares before and after.
 */
#include "support/FaultInjection.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace testsupport {

QStringList rowTexts(const db::Recordset &rs)
{
    QStringList rows;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList values;
        for (int c = 0; c < rs.fieldCount(); ++c)
            values << db::Recordset::toText(rs.valueAt(r, c));
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

FaultInjection::FaultInjection(db::Connection &conn, QStringList tables) : m_conn(conn)
{
    // Triggers need SQLite's "DB.table" form; snapshot() doubles the dot again for its query.
    for (const QString &table : tables)
        m_tables << QString(table).replace(QStringLiteral(".."), QStringLiteral("."));
    m_conn.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS tbFaultWrites (n INTEGER)"));
}

FaultInjection::~FaultInjection()
{
    // An exception leaving a destructor would end the whole test program.
    try {
        setTriggers(0);
    } catch (...) {
    }
}

QStringList FaultInjection::snapshot() const
{
    QStringList rows;
    for (const QString &table : m_tables)
        for (const QString &row : rowTexts(m_conn.query(QStringLiteral("SELECT * FROM %1").arg(QString(table).replace('.', "..")))))
            rows << table + QStringLiteral(": ") + row;
    return rows;
}

int FaultInjection::failEachWriteInTurn(const std::function<void()> &save, const std::function<void()> &check,
                                        const std::function<bool()> &failed)
{
    // A save with three watched writes fails in runs 1, 2 and 3 and goes through in run 4, so 4 is
    // returned. If no run goes through, the loop gives up and returns 40.
    int failAt = 1;
    for (; failAt < 40; ++failAt) {
        SCOPED_TRACE(failAt);
        m_conn.execute(QStringLiteral("DELETE FROM temp.tbFaultWrites"));
        setTriggers(failAt);
        bool threw = false;
        try {
            save();
        } catch (const db::DbError &e) {
            threw = true;
            EXPECT_TRUE(e.message().contains(QStringLiteral("injected fault"))) << e.message().toStdString();
        } catch (const std::exception &) {
            threw = true;
        }
        // Dropped before check, so that its own statements are neither counted nor aborted.
        setTriggers(0);
        if (!threw && !(failed && failed()))
            break;
        check();
    }
    return failAt;
}

void FaultInjection::setTriggers(int failAt)
{
    for (const QString &table : m_tables) {
        const QString name = QString(table).replace('.', '_');
        for (const char *event : {"INSERT", "UPDATE", "DELETE"}) {
            m_conn.execute(QStringLiteral("DROP TRIGGER IF EXISTS temp.fault_%1_%2").arg(name, QLatin1String(event)));
            if (failAt == 0)
                continue;
            // The trigger fires per row: an UPDATE of three rows counts as three. ABORT also
            // undoes the counter row of the failing statement, so a save that carries on
            // regardless fails again at its next write.
            m_conn.execute(QStringLiteral("CREATE TEMP TRIGGER fault_%1_%2 AFTER %2 ON %3 BEGIN "
                                          "INSERT INTO tbFaultWrites VALUES (1); "
                                          "SELECT RAISE(ABORT, 'injected fault') WHERE (SELECT COUNT(*) FROM tbFaultWrites) = %4; END")
                               .arg(name, QLatin1String(event), table)
                               .arg(failAt));
        }
    }
}

} // namespace testsupport
