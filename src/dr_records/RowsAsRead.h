#pragma once

// What a record window read of the rows its save will change, kept to tell at
// the save whether another workstation changed them since (the rule:
// platform/db/SaveCheck.h).

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db { class Connection; class Recordset; }

namespace dr_records {

enum class ReadFor {
    Window,   // as the window loads: a plain read
    Save,     // inside the save's transaction, locking what it reads (db::readToSave)
};

// The `columns` of every row of `table` that `condition` (a WHERE clause
// with its ORDER BY) picks, each row as rowAsText gives it.
QStringList readRowsAsText(db::Connection &connection, ReadFor purpose, const QString &columns, const QString &table,
                           const QString &condition, const QVariantList &params);

// A row's values from `fromColumn` on, joined (Null told from the empty text).
QString rowAsText(const db::Recordset &rs, int row, int fromColumn = 0);

// How a message names a mother's record: "ALPHA's", or "The patient's"
// when her last name is not known.
QString possessive(const QString &lastName);

// The last name of a name written "LAST, FIRST MIDDLE".
QString lastNameOf(const QString &fullName);

} // namespace dr_records
