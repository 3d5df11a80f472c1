#pragma once

// `@Name` parameters, as the report layouts and the procedure scripts write
// them, turned into the `?` placeholders the connection binds in order.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {

struct PositionalStatement {
    QString sql;         // the statement with `?` in place of each `@Name`, otherwise as written
    QStringList names;   // the name (without `@`) of each `?`, in order; a name may repeat
};

// Replaces every `@Name` outside literals, quoted names and comments by `?`.
// Server variables (`@@ROWCOUNT`) stay.
PositionalStatement toPositional(const QString &sql);

// For each of `names`, its index in `declared` (compared without case). A name
// that is not declared throws db::DbError as the server words it.
QList<int> declaredIndexes(const QStringList &names, const QStringList &declared);

// The values to bind: `values[i]` for each index; an index past the end is NULL.
QVariantList valuesAt(const QList<int> &indexes, const QVariantList &values);

} // namespace db
