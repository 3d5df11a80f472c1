#pragma once

#include "Recordset.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace db {

// Every database failure surfaces as this exception; its message is the
// driver's description, which handlers show with the common error message.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

enum class Dialect { Embedded, SqlServer };

// The ten hospital databases the embedded default attaches by name.
const QStringList &hospitalDatabases();

// The one shared database connection of the program.
//
// Statements are written once in T-SQL (as the hospital's SQL Server speaks
// it). On the embedded default (SQLite) they are rewritten by the dialect
// layer before they run (see Dialect.h); on SQL Server they go as written.
// Every value goes in as a bound parameter: `?` placeholders, bound in order.
// QString → text (a null QString is empty text, only an invalid QVariant is
// NULL), numbers as numbers, bool → 1/0, QDate/QDateTime/QTime → the storage
// text "yyyy-MM-dd HH:mm:ss" (a time on 1900-01-01).
//
// Write statements so they mean the same on both:
//  - join text with CONCAT(…), not `+` (SQLite adds numbers);
//  - compare a date with text built from one through CONVERT(datetime, …):
//    SQLite compares text as text ("01/05/2023" < "2023-…");
//  - TOP takes a literal number; table hints and DB..name are fine.
// Text columns of the embedded schema are declared `TEXT COLLATE CI` (case and
// trailing blanks ignored, as on the server); LIKE ignores case and knows [a-z].
class Connection {
public:
    // Opens the embedded hospital databases in `dataFolder` (one file per
    // database, `<dataFolder>/<DB>.db`). The schema scripts
    // `<scriptsFolder>/schema/<DB>.sql` and `<scriptsFolder>/schema/<DB>/*.sql`
    // (in name order) run in full on a new file; on an existing file only their
    // CREATE statements run (as CREATE … IF NOT EXISTS), so tables added later
    // appear in old data folders. Stored procedures are read from
    // `<scriptsFolder>/procedures/<DB>/<name>.sql`.
    static std::unique_ptr<Connection> openEmbedded(const QString &dataFolder, const QString &scriptsFolder);
    // Opens SQL Server through the QODBC driver.
    static std::unique_ptr<Connection> openOdbc(const QString &connectionString);

    // Whether a commit waits until the disk has the data (PRAGMA synchronous,
    // on by default). Tests switch it off before opening, for speed: commits
    // stay atomic, only a crash of the machine could lose the last ones.
    static void setSynchronousCommits(bool on);

    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    Dialect dialect() const;
    QString connectionString() const;   // the ODBC string, or the data folder of the embedded default
    QString serverName() const;         // server of the ODBC string; "(local)" for the embedded default
    QString databaseName() const;

    Recordset query(const QString &sql, const QVariantList &params = {});
    // Returns the number of rows changed.
    int execute(const QString &sql, const QVariantList &params = {});
    // Runs a stored procedure, "STATION..sp_Name", "Station.dbo.sp_Name" or
    // "sp_Name", with typed arguments (a null QVariant is NULL). The rows of its
    // last SELECT. Embedded: a registered native procedure, else the script
    // `procedures/<DB>/<name>.sql`, whose first comment line `-- params: @A, @B`
    // names the arguments in order; missing trailing arguments are NULL, extra
    // ones an error. Its statements (`;`-separated, `@A` wherever a value goes)
    // run inside a savepoint: a failure undoes them all and throws.
    Recordset call(const QString &procedure, const QVariantList &args = {});
    // Runs a script of several statements without parameters (schema, demo rows).
    void runScript(const QString &script);

    // GETDATE() of the server.
    QDateTime serverDate();

    // Transactions nest: an inner begin is a savepoint. Prefer db::Transaction.
    // Embedded: the outer begin takes the write lock at once (BEGIN IMMEDIATE);
    // another station waits up to 10 s for it.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    void setCommandTimeout(int seconds);
    int commandTimeout() const;

    // T-SQL as it will run on this connection (the embedded rewrite, or unchanged).
    QString translate(const QString &tsql) const;

    // Tests fix the server clock (GETDATE) with this; an invalid time restores the real clock.
    void setFixedServerTime(const QDateTime &time);

    // A stored procedure whose logic SQL cannot express is a C++ function,
    // registered under its name ("STATION..sp_Name"); it wins over a script file.
    // It runs inside a savepoint like a script. An empty function unregisters.
    using NativeProcedure = std::function<Recordset(Connection &, const QVariantList &)>;
    static void registerNativeProcedure(const QString &name, NativeProcedure procedure);

    struct Impl;

private:
    explicit Connection(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

// Scoped transaction: rolls back on destruction unless committed.
class Transaction {
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool active() const { return m_active; }

private:
    Connection &m_connection;
    bool m_active = false;
};

// Date and time as the embedded databases store them: "yyyy-MM-dd HH:mm:ss".
QString toStorageText(const QDateTime &value);
QString toStorageText(const QDate &value);
// Parses the stored form, ISO forms and the month-first forms the windows
// send ("MM/dd/yyyy", "MM/dd/yyyy hh:mm:ss AP"); invalid when none fits.
QDateTime parseDateTime(const QString &text);

} // namespace db
