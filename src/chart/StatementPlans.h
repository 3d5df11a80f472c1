#pragma once

// The statements the patient list and the chart run for one patient, and how
// the embedded database executes them: the benchmark and the tests check that
// none of them reads a whole registry or request table.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db { class Connection; }

namespace chart {

struct PlannedStatement {
    QString name;
    QString sql;            // T-SQL with `?` placeholders
    QVariantList params;
};

// The list procedure (both categories), the patient, admission and visit
// loads, the membership, room and request-status statements and the four
// request lists, for the patient `hospNum` / `idNum`. Procedures are read
// from `scriptsFolder` (the program's "db" folder).
QList<PlannedStatement> chartStatements(const QString &scriptsFolder, const QString &hospNum, const QString &idNum);

// The steps of SQLite's plan for a statement ("SEARCH p USING INDEX ...").
QStringList queryPlan(db::Connection &connection, const PlannedStatement &statement);

// The steps of a plan that read a whole table.
QStringList fullScans(const QStringList &plan);

} // namespace chart
