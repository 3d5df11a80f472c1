#pragma once

#include "Recordset.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace db {

// Every database failure surfaces as this exception; its message is the
// driver's description, which handlers show with the common error message.
class DbError : public std::runtime_error {
public:
    enum class Kind {
        Failure,        // anything else
        Busy,           // another workstation held the lock beyond the command timeout
        DatabaseFile,   // a database file is missing, unreadable or damaged (the message names it)
        ChangedMeanwhile, // a save found its record changed by another workstation; nothing was stored (SaveCheck.h)
        WaitStopped,    // the user stopped waiting for another workstation's lock; nothing was stored
    };
    explicit DbError(const QString &message, Kind kind = Kind::Failure)
        : std::runtime_error(message.toStdString()), m_kind(kind) {}
    QString message() const { return QString::fromStdString(what()); }
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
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
    // database, `<dataFolder>/<DB>.db`); every file must exist: a missing,
    // unreadable, empty or damaged one throws DbError (Kind::DatabaseFile)
    // naming it, and nothing is created. The CREATE and ALTER … ADD COLUMN
    // statements of the schema scripts `<scriptsFolder>/schema/<DB>.sql` and
    // `<scriptsFolder>/schema/<DB>/*.sql` (in name order) that an existing file
    // still lacks are applied, so tables and columns added later appear in old
    // data folders; the check only reads, so opening takes no write lock unless
    // a change is due. Stored procedures are read from
    // `<scriptsFolder>/procedures/<DB>/<name>.sql`.
    //
    // The connection's own `main` database is a small file of its own in
    // `<dataFolder>/sessions/`, removed when the connection closes: with a file
    // there, SQLite keeps a super-journal and a commit spanning two hospital
    // databases is atomic even when the process dies half-way.
    static std::unique_ptr<Connection> openEmbedded(const QString &dataFolder, const QString &scriptsFolder);
    // Creates the ten databases from the schema scripts (in full, rows included)
    // in `dataFolder` (made when absent) and opens them. Refuses a folder that
    // already holds any of them: an existing database is never replaced.
    static std::unique_ptr<Connection> createEmbedded(const QString &dataFolder, const QString &scriptsFolder);
    // Opens SQL Server through the QODBC driver.
    static std::unique_ptr<Connection> openOdbc(const QString &connectionString);

    // What the program does while a statement waits for another
    // workstation's lock (the embedded default: SQLite's busy handler calls
    // it between its tries of the lock; SQL Server waits inside its driver).
    // The user interface installs one at start-up (ui::showLockWaits) that
    // keeps the windows painted and lets the user stop waiting. None: the
    // statement only sleeps between its tries.
    class LockWaitObserver {
    public:
        virtual ~LockWaitObserver() = default;
        // A statement began to wait.
        virtual void waitBegan() {}
        // Spends a moment of the wait (`lockRetryAfterMs` of the tries so far:
        // short at first; the lock is tried again after it), `waitedMs` into it; `limitMs`: the command timeout
        // (0: none). False stops the wait: the statement fails with
        // DbError::Kind::WaitStopped and nothing of its transaction is
        // stored. Nothing it runs may use the waiting connection: SQLite's
        // busy handler must not re-enter it, so a statement begun there fails
        // at once (DbError::Kind::Busy) and the wait goes on.
        virtual bool waitAMoment(qint64 waitedMs, qint64 limitMs) = 0;
        // The wait is over: the lock was taken, the time ran out or the wait was stopped.
        virtual void waitEnded() {}
    };
    static void setLockWaitObserver(std::shared_ptr<LockWaitObserver> observer);
    // How long a wait for another workstation's lock lets pass before its
    // next try, after `tries` tries: soon at first, so that a lock held for
    // a short save is taken soon after it goes, then every 25 ms.
    static constexpr qint64 lockRetryAfterMs(int tries) { return tries >= 5 ? 25 : qint64(1) << tries; }

    // Whether a commit waits until the disk has the data (PRAGMA synchronous,
    // on by default). Tests switch it off before opening, for speed: SQLite
    // then also writes no super-journal, so a commit spanning two databases is
    // all-or-nothing only while the process lives.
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
    // run inside a transaction (a savepoint when one is open) when any of them
    // changes data: a failure undoes them all and throws. A script of queries
    // alone takes no write lock, so it never waits for another station's save;
    // a native procedure always runs in a transaction.
    //
    // Every statement is prepared once and kept by its text, and reset as soon
    // as its rows are read.
    Recordset call(const QString &procedure, const QVariantList &args = {});
    // Runs a script of several statements without parameters (schema, demo rows).
    void runScript(const QString &script);

    // GETDATE() of the server. Calls within a second of a reading are
    // answered from it, moved on by the time passed since.
    QDateTime serverDate();

    // A mark of what one hospital database ("STATION", ...) holds as this
    // connection sees it now, far cheaper than reading a table: it changes
    // with every commit to that database, this connection's or another's
    // (another workstation on the same data folder), and no two connections
    // of the program give the same marks. Rows read from the database are
    // still current while its mark is the one taken when they were read.
    // Empty where no cheap mark exists (SQL Server), while a transaction is
    // open (its changes may yet be rolled back), for a name that is no
    // hospital database and when the file cannot be read: read the rows then.
    std::optional<quint64> dataMark(const QString &database);
    // The marks of several databases, in their order; empty when one has none.
    std::optional<QList<quint64>> dataMarks(const QStringList &databases);

    // Transactions nest: an inner begin is a savepoint. Prefer db::Transaction.
    // Embedded: the outer begin takes the write lock at once (BEGIN IMMEDIATE);
    // another station waits for it up to the command timeout (or until its
    // user stops waiting, see LockWaitObserver).
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // How long a statement may take, in seconds (30 until set; 0: no limit).
    // Embedded: how long a statement waits for another workstation's lock
    // before it fails with DbError::Kind::Busy. ODBC: the statements' query
    // timeout.
    void setCommandTimeout(int seconds);
    int commandTimeout() const;

    // T-SQL as it will run on this connection (the embedded rewrite, or unchanged).
    QString translate(const QString &tsql) const;

    // Told of every statement before it runs, as T-SQL with the values it
    // binds: those of query() and execute(), and each statement of a
    // procedure's stand-in (the EXEC itself on SQL Server). The query-plan
    // checks collect what a window sends with it. Empty: nobody is told.
    using StatementObserver = std::function<void(const QString &tsql, const QVariantList &params)>;
    void setStatementObserver(StatementObserver observer);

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
    static std::unique_ptr<Connection> openFolder(const QString &dataFolder, const QString &scriptsFolder, bool create);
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
