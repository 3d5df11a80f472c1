#pragma once

// How a value goes into a statement's `?`, on either dialect.

#include "Connection.h"

#include <QVariant>

struct sqlite3_stmt;

namespace db::binding {

// The value as it is bound: Booleans as 1/0, a null QString as empty text,
// dates as the embedded storage text "yyyy-MM-dd HH:mm:ss" (SQL Server takes
// them typed). NULL is an invalid QVariant, an invalid date or a null of any
// other known type. On SQL Server a NULL keeps its type where it is known and
// goes as text where it is not: the ODBC driver sends an untyped NULL as
// binary data, which SQL Server refuses for a date or a number, while text
// converts to any column's type.
QVariant bindable(const QVariant &value, Dialect dialect);

// Binds a bindable() value of the embedded dialect to parameter `index`
// (1-based) as Qt's SQLite driver would: integers, doubles, blobs, text.
// SQLite's result code.
int bindEmbedded(sqlite3_stmt *statement, int index, const QVariant &value);

// Column `column` of the current row as Qt's SQLite driver reads it:
// qlonglong, double, QString, QByteArray, or an invalid QVariant for NULL.
QVariant columnValue(sqlite3_stmt *statement, int column);

// The current row's `columns` values added to `rows` as columnValue() reads
// them (the texts kept as bytes until they are read), and the row ended.
void addRow(sqlite3_stmt *statement, int columns, Recordset::Builder &rows);

} // namespace db::binding
