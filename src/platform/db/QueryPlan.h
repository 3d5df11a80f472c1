#pragma once

// How the embedded database runs a statement, and whether it reads every row
// of a table that grows with the hospital's history. A statement the station
// sends every few seconds, or for every chart it opens, must find its rows
// through an index: the benchmark and the query-plan tests check every
// statement the polls, the patient list and the chart send.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {

class Connection;

namespace plans {

struct Check {
    bool explained = false;     // false for what SQLite does not plan (BEGIN, PRAGMA, EXEC on the server)
    QStringList plan;           // the steps of EXPLAIN QUERY PLAN
    QStringList historyScans;   // the steps that read every row of a history table
};

// The plan of `tsql` (T-SQL with `?`, translated as the connection runs it)
// with `params` bound. A scan of a partial index reads only the rows the
// index keeps and counts as no full read; an automatic index is built by
// reading the whole table and counts as one.
Check check(Connection &connection, const QString &tsql, const QVariantList &params = {});

// Whether a table grows with the hospital's history (patients, stays,
// requests, results, charges, notes, logs); catalogues and settings do not,
// and reading them whole is no concern.
bool growsWithHistory(const QString &database, const QString &table);

} // namespace plans
} // namespace db
