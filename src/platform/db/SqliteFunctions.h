#pragma once

// The server functions and the text collation that statements written for
// SQL Server expect, registered on an embedded (SQLite) connection.

#include <QDateTime>

struct sqlite3;

namespace db::sqlite {

// GETDATE() reads this: the real clock, or a fixed time when `fixed` is valid.
struct ServerClock {
    QDateTime fixed;
    QDateTime now() const;
};

// Registers the collation CI (case-insensitive, trailing blanks ignored) and
// GETDATE, HOST_NAME, CONVERT, DATEPART, DATENAME, DATEDIFF, DATEADD, YEAR,
// MONTH, DAY, LEN, TSQL_LEFT, TSQL_RIGHT, CHARINDEX, CONCAT, SPACE, REPLICATE,
// ISDATE, ISNUMERIC, NEWID, CEILING, FLOOR, LIKE_FROM and LIKE_UNTIL (the
// range a LIKE pattern's matches lie in, for the embedded rewrite), and
// replaces LIKE by the server's (case-insensitive, with [set] patterns).
// `clock` must outlive the handle.
// Returns false (with `error` set) when SQLite refuses a registration.
bool registerServerFunctions(sqlite3 *handle, ServerClock *clock, QString *error);

// The CI collation on its own, for tests: <0, 0 or >0.
int compareCi(const QString &a, const QString &b);

} // namespace db::sqlite
