#pragma once

// A fault injected into a save: a temporary trigger on each table the save
// writes fails the n-th write, for n = 1, 2, ... until a run succeeds, and
// a check runs after every failed run (usually: every table as it was).

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace chargetest {

// Each row of a result as its values joined by "|" (Null as "").
inline QStringList rowTexts(const db::Recordset &rs)
{
    QStringList rows;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList values;
        for (int c = 0; c < rs.fieldCount(); ++c)
            values << db::Recordset::toText(rs.valueAt(r, c));
        rows << values.join('|');
    }
    return rows;
}

class WriteFaults {
public:
    // `tables` as "DB.table" (the embedded database's names).
    WriteFaults(db::Connection &connection, QStringList tables) : m_connection(connection), m_tables(std::move(tables)) {}

    // Every row of the tables, one text each.
    QStringList snapshot()
    {
        QStringList rowsNow;
        for (const QString &table : m_tables)
            for (const QString &row :
                 rowTexts(m_connection.query(QStringLiteral("SELECT * FROM %1").arg(QString(table).replace('.', "..")))))
                rowsNow << table + ": " + row;
        return rowsNow;
    }

    // Runs `save` with its 1st, 2nd, … write failing and `check` after each
    // failure, until a run succeeds; returns the number of that run. A save
    // that reports the failure itself instead of throwing says so through
    // `failed` (when given).
    int failEachWriteInTurn(const std::function<void()> &save, const std::function<void()> &check,
                            const std::function<bool()> &failed = {})
    {
        m_connection.execute("CREATE TEMP TABLE IF NOT EXISTS tbWrites (n INTEGER)");
        int failAt = 1;
        for (; failAt < 40; ++failAt) {
            SCOPED_TRACE(failAt);
            m_connection.execute("DELETE FROM temp.tbWrites");
            setTriggers(failAt);
            bool threw = false;
            try {
                save();
            } catch (const db::DbError &e) {
                threw = true;
                EXPECT_TRUE(e.message().contains("injected fault")) << e.message().toStdString();
            }
            setTriggers(0);
            if (!threw && !(failed && failed()))
                break;
            check();
        }
        return failAt;
    }

private:
    // failAt 0 drops the triggers.
    void setTriggers(int failAt)
    {
        for (const QString &table : m_tables) {
            const QString name = QString(table).replace('.', '_');
            for (const char *event : {"INSERT", "UPDATE"}) {
                if (failAt == 0) {
                    m_connection.execute(QStringLiteral("DROP TRIGGER temp.fault_%1_%2").arg(name, QLatin1String(event)));
                    continue;
                }
                m_connection.execute(QStringLiteral("CREATE TEMP TRIGGER fault_%1_%2 AFTER %2 ON %3 BEGIN "
                                                    "INSERT INTO tbWrites VALUES (1); "
                                                    "SELECT RAISE(ABORT, 'injected fault') WHERE (SELECT COUNT(*) FROM tbWrites) = %4; END")
                                         .arg(name, QLatin1String(event), table)
                                         .arg(failAt));
            }
        }
    }

    db::Connection &m_connection;
    QStringList m_tables;
};

} // namespace chargetest
