#include "Connection.h"

#include "Binding.h"
#include "DatabaseFiles.h"
#include "DateText.h"
#include "Dialect.h"
#include "ProcedureScript.h"
#include "StatementLog.h"
#include "SqliteFunctions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

#include <sql.h>
#include <sqlext.h>
#include <memory>
#include <optional>
#include <utility>

namespace db {

const QStringList &hospitalDatabases()
{
    static const QStringList names = {
        QStringLiteral("STATION"),   QStringLiteral("PATIENT_DATA"), QStringLiteral("BUILD_FILE"),
        QStringLiteral("INVENTORY"), QStringLiteral("BILLING"),      QStringLiteral("RADIOLOGY"),
        QStringLiteral("LABORATORY"), QStringLiteral("SCHEDULE"),    QStringLiteral("MEDICARE"),
        QStringLiteral("PASSWORD"),
    };
    return names;
}

namespace {

bool synchronousCommits = true;

// Marks a database file as made by createEmbedded (PRAGMA application_id, "DRST").
constexpr int applicationId = 0x44525354;

std::shared_ptr<Connection::LockWaitObserver> &lockWaitObserver()
{
    static std::shared_ptr<Connection::LockWaitObserver> observer;
    return observer;
}

int nextConnectionId()
{
    static int id = 0;
    return ++id;
}

QHash<QString, Connection::NativeProcedure> &nativeProcedures()
{
    static QHash<QString, Connection::NativeProcedure> procedures;
    return procedures;
}

// Another workstation held the lock: SQLite's "busy" or "locked" result
// codes; on SQL Server a lock request time-out (1222), a deadlock victim
// (1205) or the query time-out running out.
bool isBusy(const QSqlError &error, Dialect dialect)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    if (dialect == Dialect::Embedded)
        return numeric && ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED);
    return (numeric && (code == 1222 || code == 1205))
        || error.databaseText().contains(QLatin1String("timeout expired"), Qt::CaseInsensitive);
}

DbError errorOf(const QSqlError &error, const QString &sql, Dialect dialect)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("The database reported an unknown error.");
    if (!sql.isEmpty())
        text += QStringLiteral("\nStatement: ") + dialect::statementHint(sql);
    return DbError(text, isBusy(error, dialect) ? DbError::Kind::Busy : DbError::Kind::Failure);
}

// A failure the embedded database reported with `code` (its extended result code).
DbError sqliteError(sqlite3 *handle, int code, const QString &sql)
{
    QString text = QString::fromUtf8(sqlite3_errmsg(handle)).trimmed();
    if (text.isEmpty() || code != sqlite3_extended_errcode(handle))
        text = QString::fromUtf8(sqlite3_errstr(code));
    if (!sql.isEmpty())
        text += QStringLiteral("\nStatement: ") + dialect::statementHint(sql);
    const int primary = code & 0xff;
    const bool busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    return DbError(text, busy ? DbError::Kind::Busy : DbError::Kind::Failure);
}

QString readTextFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Cannot read %1: %2").arg(path, f.errorString()));
    return QString::fromUtf8(f.readAll());
}

// One statement of a database's schema scripts, translated, and what it adds.
struct SchemaStatement {
    enum class Adds { Object, Column, Other };
    QString sql;
    QString file;          // for messages
    Adds adds = Adds::Other;
    QString type;          // Object: "table", "index", "view" or "trigger"
    QString database;      // where the object or column goes
    QString name;          // the object, or the table of the column
    QString column;
    bool createsOrAlters = false;   // CREATE or ALTER: also applied to an existing file
};

QString unquoted(const QString &name)
{
    if (name.size() >= 2 && (name.startsWith(u'"') || name.startsWith(u'`')))
        return name.mid(1, name.size() - 2);
    return name;
}

// What `CREATE [UNIQUE] TABLE|INDEX|VIEW|TRIGGER [IF NOT EXISTS] [DB.]name` or
// `ALTER TABLE [DB.]table ADD [COLUMN] column` adds, so that opening an
// existing file can tell by reading whether the statement is still due.
void describeSchemaStatement(SchemaStatement &s, const QString &defaultDatabase)
{
    QStringList words;
    for (const dialect::Token &t : dialect::tokenize(s.sql)) {
        if (t.kind == dialect::TokenKind::Space || t.kind == dialect::TokenKind::Comment)
            continue;
        words << (t.kind == dialect::TokenKind::QuotedName ? unquoted(t.text) : t.text);
        if (words.size() >= 12)
            break;
    }
    auto word = [&words](qsizetype i) { return words.value(i).toUpper(); };
    // [DB.]name at `i`: the database and name, and the index after them.
    auto qualifiedName = [&](qsizetype i, QString &database, QString &name) {
        if (words.value(i + 1) == QLatin1String(".")) {
            database = dialect::hospitalDatabaseName(words.value(i));
            name = words.value(i + 2);
            return i + 3;
        }
        database = defaultDatabase;
        name = words.value(i);
        return i + 1;
    };
    const QString first = word(0);
    s.createsOrAlters = first == QLatin1String("CREATE") || first == QLatin1String("ALTER");
    if (first == QLatin1String("CREATE")) {
        qsizetype i = 1;
        if (word(i) == QLatin1String("UNIQUE"))
            ++i;
        const QString type = word(i++).toLower();
        if (type != QLatin1String("table") && type != QLatin1String("index") && type != QLatin1String("view")
            && type != QLatin1String("trigger"))
            return;
        if (word(i) == QLatin1String("IF") && word(i + 1) == QLatin1String("NOT") && word(i + 2) == QLatin1String("EXISTS"))
            i += 3;
        qualifiedName(i, s.database, s.name);
        s.type = type;
        s.adds = SchemaStatement::Adds::Object;
    } else if (first == QLatin1String("ALTER") && word(1) == QLatin1String("TABLE")) {
        qsizetype i = qualifiedName(2, s.database, s.name);
        if (word(i++) != QLatin1String("ADD"))
            return;
        if (word(i) == QLatin1String("COLUMN"))
            ++i;
        s.column = words.value(i);
        s.adds = SchemaStatement::Adds::Column;
    }
    if (s.database.isEmpty() || s.name.isEmpty() || (s.adds == SchemaStatement::Adds::Column && s.column.isEmpty()))
        s.adds = SchemaStatement::Adds::Other;   // not understood: always applied
}

// key=value pairs of an ODBC connection string.
QString connectionValue(const QString &connectionString, std::initializer_list<const char *> keys)
{
    for (const QString &pair : connectionString.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = pair.left(eq).trimmed();
        for (const char *k : keys) {
            if (key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) {
                QString value = pair.mid(eq + 1).trimmed();
                if (value.startsWith(u'{') && value.endsWith(u'}'))
                    value = value.mid(1, value.size() - 2);
                return value;
            }
        }
    }
    return {};
}

// The ODBC handle a Qt SQL driver or result hands out (a connection or statement).
SQLHANDLE odbcHandle(const QVariant &handle)
{
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "SQLHANDLE") != 0 && qstrcmp(handle.typeName(), "void*") != 0))
        return nullptr;
    return *static_cast<const SQLHANDLE *>(handle.constData());
}

} // namespace

struct Connection::Impl {
    QString connectionName;
    QSqlDatabase db;
    sqlite3 *handle = nullptr;
    Dialect dialect = Dialect::Embedded;
    QString connectionString;
    QString serverName;
    QString databaseName;
    QString scriptsFolder;
    QString mainFile;                  // embedded: this connection's own main database
    bool transactSqlSavepoints = false;   // SAVE TRANSACTION (SQL Server) rather than SAVEPOINT
    int depth = 0;
    int commandTimeout = 30;
    bool waiting = false;              // a statement is waiting for another workstation's lock
    bool waitStopped = false;          // ... and its user stopped waiting
    std::shared_ptr<Connection::LockWaitObserver> waitObserver;   // told of the wait under way
    QElapsedTimer waitClock;
    sqlite::ServerClock clock;
    QDateTime fixedTime;
    QDateTime clockReading;            // the server's time when last asked
    QElapsedTimer sinceClockReading;   // on this machine's steady clock
    std::optional<ProcedureScripts> procedureScripts;
    QHash<QString, QString> translated;
    Connection::StatementObserver observer;
    // Names the embedded rewrite may search by prefix through an index (see textColumns()).
    std::optional<QSet<QString>> prefixSearchColumns;

    // Prepared statements, by their text: the program's T-SQL (`program`) and
    // the connection's own statements in the connection's dialect (`own`:
    // BEGIN, COMMIT, savepoints, the schema check). Each is reset as soon as
    // its rows are read, so none is left running into a commit; the least
    // recently used go when a cache is full.
    struct EmbeddedStatement {
        sqlite3_stmt *statement = nullptr;
        QStringList fields;
        quint64 used = 0;
        int prepared = 0;   // SQLite's count of its preparing it again
        Recordset::Builder::Size lastRows;   // what its rows took last time
    };
    struct OdbcStatement {
        std::shared_ptr<QSqlQuery> query;
        quint64 used = 0;
    };
    template <class Entry>
    struct StatementCache {
        QHash<QString, Entry> entries;
        quint64 uses = 0;
    };
    static constexpr int MaxPreparedStatements = 256;
    StatementCache<EmbeddedStatement> programStatements, ownStatements;
    StatementCache<OdbcStatement> odbcStatements;

    ~Impl()
    {
        finalizeStatements();
        if (db.isValid()) {
            if (db.isOpen() && depth > 0) {
                if (embedded()) {
                    QSqlQuery q(db);
                    q.exec(QStringLiteral("ROLLBACK"));
                } else {
                    db.rollback();
                }
            }
            db.close();
        }
        db = QSqlDatabase();
        if (!connectionName.isEmpty())
            QSqlDatabase::removeDatabase(connectionName);
        if (!mainFile.isEmpty())
            QFile::remove(mainFile);
    }

    bool embedded() const { return dialect == Dialect::Embedded; }

    void finalizeStatements()
    {
        for (StatementCache<EmbeddedStatement> *cache : {&programStatements, &ownStatements}) {
            for (const EmbeddedStatement &e : std::as_const(cache->entries))
                sqlite3_finalize(e.statement);
            cache->entries.clear();
        }
        odbcStatements.entries.clear();
    }

    // The least recently used entry goes when the cache is full.
    template <class Entry, class Drop>
    static void makeRoom(StatementCache<Entry> &cache, Drop drop)
    {
        if (cache.entries.size() < MaxPreparedStatements)
            return;
        auto oldest = cache.entries.begin();
        for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it)
            if (it->used < oldest->used)
                oldest = it;
        drop(*oldest);
        cache.entries.erase(oldest);
    }

    // A T-SQL statement of the program: told to the observer, translated and run.
    Recordset runTsql(const QString &tsql, const QVariantList &params, int *rowsAffected = nullptr)
    {
        if (observer)
            observer(tsql, params);
        if (embedded())
            return runEmbedded(programStatements, tsql, params, rowsAffected, true);
        return runOdbc(tsql, params, rowsAffected, false);
    }

    // A statement in the connection's own dialect (already translated).
    Recordset run(const QString &sql, const QVariantList &params, int *rowsAffected = nullptr, bool skipToRows = false)
    {
        if (embedded())
            return runEmbedded(ownStatements, sql, params, rowsAffected, false);
        return runOdbc(sql, params, rowsAffected, skipToRows);
    }

    QString translate(const QString &sql)
    {
        if (!embedded())
            return sql;
        auto it = translated.constFind(sql);
        if (it != translated.constEnd())
            return *it;
        if (translated.size() > 4096)
            translated.clear();
        dialect::TranslateOptions options;
        options.prefixSearchable = [this](const QString &column) { return textColumns().contains(column.toLower()); };
        const QString out = dialect::translateToSqlite(sql, options);
        translated.insert(sql, out);
        return out;
    }

    // The column names that have text affinity in every table of the hospital
    // databases that has them (lower case): such a column holds nothing but
    // text, so a LIKE on it may also be searched as a range of its index
    // (Dialect.h).
    const QSet<QString> &textColumns()
    {
        if (prefixSearchColumns)
            return *prefixSearchColumns;
        QSet<QString> text, other;
        for (const QString &database : hospitalDatabases()) {
            const Recordset rs = run(QStringLiteral("SELECT c.name, c.type FROM %1.sqlite_master AS m, "
                                                    "pragma_table_info(m.name, '%1') AS c WHERE m.type = 'table'")
                                         .arg(database),
                                     {});
            for (const QVector<QVariant> &row : rs.rows()) {
                const QString type = row.value(1).toString().toUpper();
                const bool textAffinity = !type.contains(QLatin1String("INT"))
                    && (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB"))
                        || type.contains(QLatin1String("TEXT")));
                (textAffinity ? text : other).insert(row.value(0).toString().toLower());
            }
        }
        prefixSearchColumns = text - other;
        return *prefixSearchColumns;
    }

    // SQLite's busy handler: waits for another workstation's lock up to the
    // command timeout (0: no limit), spending the time between two tries
    // with the lock-wait observer, which may stop the wait.
    static int waitForLock(void *self, int tries)
    {
        auto *d = static_cast<Impl *>(self);
        if (!d->waiting) {
            d->waiting = true;
            d->waitStopped = false;
            d->waitClock.start();
            d->waitObserver = lockWaitObserver();   // kept to the end: the one told of the beginning hears of the end
            if (d->waitObserver) {
                try {
                    d->waitObserver->waitBegan();
                } catch (...) {
                    // Nothing may cross SQLite's frames; the wait goes on without it.
                }
            }
        }
        const qint64 waited = d->waitClock.elapsed();
        const qint64 limit = qint64(qMax(d->commandTimeout, 0)) * 1000;
        if (limit > 0 && waited >= limit)
            return 0;
        if (!d->waitObserver) {
            sqlite3_sleep(int(lockRetryAfterMs(tries)));
            return 1;
        }
        bool goOn = true;
        try {
            goOn = d->waitObserver->waitAMoment(waited, limit);
        } catch (...) {
            sqlite3_sleep(int(lockRetryAfterMs(tries)));   // nothing may cross SQLite's frames; the wait goes on
        }
        if (goOn)
            return 1;
        d->waitStopped = true;
        return 0;
    }

    // After a statement: the end of its wait, if it waited. True when the
    // user stopped the wait.
    bool endWait()
    {
        if (!waiting)
            return false;
        waiting = false;
        const bool stopped = std::exchange(waitStopped, false);
        if (const auto observer = std::exchange(waitObserver, nullptr)) {
            try {
                observer->waitEnded();
            } catch (...) {
                // Called while a failure unwinds too: nothing may escape.
            }
        }
        return stopped;
    }

    // A statement begun while another of this connection waits for a lock
    // (by something the lock-wait observer let run): SQLite's busy handler
    // must not re-enter the connection, so it is refused, and the wait goes on.
    void refuseInsideWait(const QString &sql) const
    {
        if (waiting)
            throw DbError(QStringLiteral("The database is waiting for another workstation; "
                                         "this statement was not run.\nStatement: ")
                              + dialect::statementHint(sql),
                          DbError::Kind::Busy);
    }

    // A failure of a statement that waited: the user's stopping the wait
    // rather than the lock.
    DbError failure(int code, const QString &sql) const
    {
        DbError e = sqliteError(handle, code, sql);
        if (waitStopped)
            return DbError(QStringLiteral("Stopped waiting for another workstation; nothing was stored.\nStatement: ")
                               + dialect::statementHint(sql),
                           DbError::Kind::WaitStopped);
        return e;
    }

    // ODBC: the command timeout as the statement's query timeout.
    void applyQueryTimeout(const QSqlQuery &q) const
    {
        if (SQLHANDLE statement = q.result() ? odbcHandle(q.result()->handle()) : nullptr)
            SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT,
                           reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(qMax(commandTimeout, 0))), SQL_IS_UINTEGER);
    }

    static QStringList fieldNames(sqlite3_stmt *statement)
    {
        QStringList fields;
        const int columns = sqlite3_column_count(statement);
        fields.reserve(columns);
        for (int i = 0; i < columns; ++i)
            fields << QString::fromUtf8(sqlite3_column_name(statement, i)).remove(u'"');
        return fields;
    }

    // Runs one statement, prepared once and kept in `cache` by its text, with
    // its values bound in order; the rows are read completely, then the
    // statement is reset (it holds no lock afterwards).
    Recordset runEmbedded(StatementCache<EmbeddedStatement> &cache, const QString &text, const QVariantList &params,
                          int *rowsAffected, bool translated)
    {
        refuseInsideWait(text);   // before WaitEnd: the wait under way is not this statement's
        struct WaitEnd {
            Impl *d;
            ~WaitEnd() { d->endWait(); }
        } waitEnd{this};
        auto found = cache.entries.find(text);
        if (found == cache.entries.end()) {
            const QString sql = translated ? translate(text) : text;
            const QByteArray utf8 = sql.toUtf8();
            sqlite3_stmt *statement = nullptr;
            const char *tail = nullptr;
            const int rc = sqlite3_prepare_v3(handle, utf8.constData(), int(utf8.size()) + 1, SQLITE_PREPARE_PERSISTENT,
                                              &statement, &tail);
            if (rc != SQLITE_OK) {
                sqlite3_finalize(statement);
                throw sqliteError(handle, rc, sql);
            }
            if (tail && !QByteArray(tail).trimmed().isEmpty()) {
                sqlite3_finalize(statement);
                throw DbError(QStringLiteral("Unable to execute multiple statements at a time.\nStatement: ")
                              + dialect::statementHint(sql));
            }
            if (!statement)   // nothing but blanks and comments
                throw DbError(QStringLiteral("The statement is empty."));
            makeRoom(cache, [](const EmbeddedStatement &e) { sqlite3_finalize(e.statement); });
            found = cache.entries.insert(text, EmbeddedStatement{statement, fieldNames(statement), 0, 0, {}});
        }
        found->used = ++cache.uses;
        sqlite3_stmt *statement = found->statement;
        // Reset and cleared whatever happens below.
        struct Finish {
            sqlite3_stmt *s;
            ~Finish()
            {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } finish{statement};

        if (params.size() != sqlite3_bind_parameter_count(statement))
            throw DbError(QStringLiteral("Parameter count mismatch: the statement has %1, %2 given.\nStatement: %3")
                              .arg(sqlite3_bind_parameter_count(statement))
                              .arg(params.size())
                              .arg(dialect::statementHint(QString::fromUtf8(sqlite3_sql(statement)))));
        for (int i = 0; i < params.size(); ++i) {
            const int rc = binding::bindEmbedded(statement, i + 1, binding::bindable(params.at(i), dialect));
            if (rc != SQLITE_OK)
                throw sqliteError(handle, rc, QString::fromUtf8(sqlite3_sql(statement)));
        }
        int rc = sqlite3_step(statement);
        // SQLite prepares a statement again when the schema changed under it:
        // its columns may have changed with it.
        const int prepared = sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (prepared != found->prepared) {
            found->prepared = prepared;
            found->fields = fieldNames(statement);
        }
        const int columns = int(found->fields.size());
        Recordset::Builder rows(columns > 0 ? found->fields : QStringList());
        if (rc == SQLITE_ROW)
            rows.reserve(found->lastRows);
        for (; rc == SQLITE_ROW; rc = sqlite3_step(statement))
            binding::addRow(statement, columns, rows);
        found->lastRows = rows.size();
        if (rc != SQLITE_DONE) {
            const int code = sqlite3_reset(statement);
            throw failure(code != SQLITE_OK ? code : rc, QString::fromUtf8(sqlite3_sql(statement)));
        }
        if (rowsAffected)
            *rowsAffected = int(sqlite3_changes(handle));
        return rows.take();
    }

    // The same on SQL Server, through Qt's ODBC driver: a prepared query kept
    // by its text, finished once its rows are read (Qt SQL requires it before
    // a commit). A query that failed is dropped.
    Recordset runOdbc(const QString &sql, const QVariantList &params, int *rowsAffected, bool skipToRows)
    {
        auto found = odbcStatements.entries.find(sql);
        if (found == odbcStatements.entries.end()) {
            auto q = std::make_shared<QSqlQuery>(db);
            q->setForwardOnly(true);
            if (!q->prepare(sql))
                throw errorOf(q->lastError(), sql, dialect);
            makeRoom(odbcStatements, [](const OdbcStatement &) {});
            found = odbcStatements.entries.insert(sql, OdbcStatement{std::move(q), 0});
        }
        found->used = ++odbcStatements.uses;
        QSqlQuery &q = *found->query;
        auto fail = [&](const QSqlError &error) {
            const DbError e = errorOf(error, sql, dialect);
            q.finish();
            odbcStatements.entries.remove(sql);
            return e;
        };
        applyQueryTimeout(q);
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, binding::bindable(params.at(i), dialect));
        if (!q.exec())
            throw fail(q.lastError());
        if (skipToRows)
            while (!q.isSelect() && q.nextResult()) {
            }
        QStringList fields;
        QVector<QVector<QVariant>> rows;
        if (q.isSelect()) {
            const QSqlRecord record = q.record();
            const int columns = record.count();
            for (int i = 0; i < columns; ++i)
                fields << record.fieldName(i);
            while (q.next()) {
                QVector<QVariant> row;
                row.reserve(columns);
                for (int i = 0; i < columns; ++i) {
                    QVariant v = q.value(i);
                    row << (v.isNull() ? QVariant() : v);
                }
                rows << row;
            }
            if (q.lastError().isValid())
                throw fail(q.lastError());
        }
        if (rowsAffected)
            *rowsAffected = q.numRowsAffected();
        q.finish();
        return Recordset(fields, rows);
    }

    void exec(const QString &sql) { run(sql, {}); }

    bool sqliteInTransaction() const { return handle && sqlite3_get_autocommit(handle) == 0; }

    // The statements of a database's schema scripts, `<scripts>/schema/<DB>.sql`
    // and `<scripts>/schema/<DB>/*.sql` in name order, translated.
    QList<SchemaStatement> schemaStatements(const QString &database) const
    {
        QStringList files;
        const QString single = QDir(scriptsFolder).filePath(QStringLiteral("schema/%1.sql").arg(database));
        if (QFileInfo::exists(single))
            files << single;
        const QDir dir(QDir(scriptsFolder).filePath(QStringLiteral("schema/") + database));
        for (const QString &f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            files << dir.filePath(f);
        dialect::TranslateOptions options;
        options.defaultDatabase = database;
        QList<SchemaStatement> statements;
        for (const QString &file : files) {
            for (const QString &statement : dialect::splitStatements(readTextFile(file))) {
                SchemaStatement s;
                s.sql = dialect::translateToSqlite(statement, options);
                s.file = QFileInfo(file).fileName();
                describeSchemaStatement(s, database);
                statements << s;
            }
        }
        return statements;
    }

    void applySchemaStatement(const SchemaStatement &s)
    {
        try {
            exec(s.sql);
        } catch (const DbError &e) {
            // Tolerated should the column have come another way.
            if (s.adds == SchemaStatement::Adds::Column
                && e.message().contains(QLatin1String("duplicate column name"), Qt::CaseInsensitive))
                return;
            throw DbError(QStringLiteral("%1 (%2)").arg(e.message(), s.file), e.kind());
        }
    }

    // Whether an existing file still lacks what the statement adds (read only).
    bool isDue(const SchemaStatement &s)
    {
        switch (s.adds) {
        case SchemaStatement::Adds::Object:
            return run(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE")
                           .arg(s.database),
                       {s.type, s.name})
                .isEmpty();
        case SchemaStatement::Adds::Column:
            return run(QStringLiteral("SELECT 1 FROM pragma_table_info(?, ?) WHERE name = ? COLLATE NOCASE"),
                       {s.name, s.database, s.column})
                .isEmpty();
        case SchemaStatement::Adds::Other:
            break;
        }
        return true;
    }

    // An existing file gets the tables, indexes and columns added to the
    // scripts since it was made; the rows a script inserts went into new files
    // only. With `apply` false nothing is written: true when a change is due.
    bool upgradeSchema(const QList<SchemaStatement> &statements, bool apply)
    {
        for (const SchemaStatement &s : statements) {
            if (!s.createsOrAlters || !isDue(s))
                continue;
            if (!apply)
                return true;
            applySchemaStatement(s);
        }
        return false;
    }

    // Attaches a hospital database's file (SQLite may not create it); one that
    // already held data must open as a database.
    void attach(const QString &database, const QString &path, bool create)
    {
        auto mustRun = [&](const QString &sql, const QVariantList &params) {
            QSqlQuery q(db);
            bool ok = q.prepare(sql);
            for (const QVariant &v : params)
                q.addBindValue(v);
            ok = ok && q.exec();
            const bool stopped = endWait();
            if (ok)
                return;
            const QSqlError error = q.lastError();
            if (stopped)
                throw DbError(QStringLiteral("Stopped waiting for another workstation while opening the databases."),
                              DbError::Kind::WaitStopped);
            if (isBusy(error, Dialect::Embedded))
                throw errorOf(error, sql, Dialect::Embedded);
            // A failed ATTACH says only "unable to open database"; its code tells why.
            bool numeric = false;
            const int code = error.nativeErrorCode().toInt(&numeric);
            const QString cause = numeric && code != SQLITE_ERROR ? QString::fromUtf8(sqlite3_errstr(code))
                                                                  : error.databaseText().trimmed();
            throw DbError(QStringLiteral("The database file %1 cannot be used: %2.")
                              .arg(QDir::toNativeSeparators(path), cause),
                          DbError::Kind::DatabaseFile);
        };
        mustRun(QStringLiteral("ATTACH DATABASE ? AS ") + database, {files::existingFileUri(path)});
        if (!create)
            mustRun(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master").arg(database), {});
        // The rollback journal (not WAL) keeps a commit across databases atomic.
        if (run(QStringLiteral("PRAGMA %1.journal_mode").arg(database), {}).text(0).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            exec(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(database));
        // FULL: a journal's header is synced again after its pages, so a
        // power cut mid-journal can never leave a journal that plays back
        // garbage into the hospital's records.
        exec(QStringLiteral("PRAGMA %1.synchronous = %2").arg(database, QLatin1String(synchronousCommits ? "FULL" : "OFF")));
        // A report over the patients in house seeks a few thousand pages of
        // the large tables; SQLite's 2 MB cache kept too few of them, and
        // each page missed was read from the file again (a system call).
        // The cache grows only with the pages read.
        exec(QStringLiteral("PRAGMA %1.cache_size = -32768").arg(database));
    }

};

// --- Connection --------------------------------------------------------------------

Connection::Connection(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

Connection::~Connection() = default;

std::unique_ptr<Connection> Connection::openEmbedded(const QString &dataFolder, const QString &scriptsFolder)
{
    // Checked before anything is opened, so that a mistyped folder or a lost
    // file creates nothing.
    if (!QFileInfo(dataFolder).isDir())
        throw DbError(QStringLiteral("The data folder %1 does not exist.").arg(QDir::toNativeSeparators(dataFolder)),
                      DbError::Kind::DatabaseFile);
    for (const QString &path : files::databaseFiles(dataFolder))
        files::checkDatabaseFile(path);
    return openFolder(dataFolder, scriptsFolder, false);
}

std::unique_ptr<Connection> Connection::createEmbedded(const QString &dataFolder, const QString &scriptsFolder)
{
    const QStringList paths = files::databaseFiles(dataFolder);
    files::createNewFiles(dataFolder, paths);
    try {
        return openFolder(dataFolder, scriptsFolder, true);
    } catch (...) {
        files::removeWithJournals(paths);   // made just now, by this call
        throw;
    }
}

std::unique_ptr<Connection> Connection::openFolder(const QString &dataFolder, const QString &scriptsFolder, bool create)
{
    auto impl = std::make_unique<Impl>();
    impl->dialect = Dialect::Embedded;
    impl->connectionString = dataFolder;
    impl->serverName = QStringLiteral("(local)");
    impl->databaseName = QStringLiteral("STATION");
    impl->scriptsFolder = scriptsFolder;

    // SQLite counts every allocation under a lock of its own for memory
    // statistics nothing here reads: a long report's rows take hundreds of
    // thousands. Off before the first database opens (else it stays on).
    static const bool memoryStatisticsOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    Q_UNUSED(memoryStatisticsOff);
    impl->connectionName = QStringLiteral("dr_embedded_%1").arg(nextConnectionId());
    impl->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), impl->connectionName);
    if (!impl->db.isValid())
        throw DbError(QStringLiteral("The SQLite database driver (QSQLITE) is not available."));
    impl->mainFile = files::newSessionFile(dataFolder);
    impl->db.setDatabaseName(impl->mainFile);
    impl->db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    if (!impl->db.open())
        throw errorOf(impl->db.lastError(), QString(), impl->dialect);

    const QVariant handle = impl->db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("The SQLite driver gave no database handle."));
    impl->handle = *static_cast<sqlite3 *const *>(handle.constData());
    sqlite3_busy_handler(impl->handle, &Impl::waitForLock, impl.get());
    QString error;
    if (!sqlite::registerServerFunctions(impl->handle, &impl->clock, &error))
        throw DbError(error);

    // The connection's own file holds nothing a later session reads (the
    // files of ended sessions are removed unread): its commits need no sync.
    impl->exec(QStringLiteral("PRAGMA main.synchronous = OFF"));
    for (const QString &database : hospitalDatabases())
        impl->attach(database, files::databaseFile(dataFolder, database), create);
    impl->exec(QStringLiteral("PRAGMA foreign_keys = OFF"));

    QList<QList<SchemaStatement>> schema;
    for (const QString &database : hospitalDatabases())
        schema << impl->schemaStatements(database);
    if (!create) {
        // Reading first: another station may be saving, and most openings have nothing to change.
        bool due = false;
        for (const auto &statements : schema)
            due = due || impl->upgradeSchema(statements, false);
        if (!due)
            return std::unique_ptr<Connection>(new Connection(std::move(impl)));
    }

    impl->exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        for (qsizetype i = 0; i < schema.size(); ++i) {
            if (!create) {
                impl->upgradeSchema(schema.at(i), true);   // checked again: another station may have done it
                continue;
            }
            for (const SchemaStatement &statement : schema.at(i))
                impl->applySchemaStatement(statement);
            impl->exec(QStringLiteral("PRAGMA %1.application_id = %2").arg(hospitalDatabases().at(i)).arg(applicationId));
        }
        impl->exec(QStringLiteral("COMMIT"));
    } catch (...) {
        if (impl->sqliteInTransaction())
            impl->exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    return std::unique_ptr<Connection>(new Connection(std::move(impl)));
}

std::unique_ptr<Connection> Connection::openOdbc(const QString &connectionString)
{
    auto impl = std::make_unique<Impl>();
    impl->dialect = Dialect::SqlServer;
    impl->connectionString = connectionString;
    impl->serverName = connectionValue(connectionString, {"SERVER", "DATA SOURCE", "ADDRESS", "ADDR"});
    impl->databaseName = connectionValue(connectionString, {"DATABASE", "INITIAL CATALOG"});
    impl->connectionName = QStringLiteral("dr_odbc_%1").arg(nextConnectionId());
    impl->db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), impl->connectionName);
    if (!impl->db.isValid())
        throw DbError(QStringLiteral("The ODBC database driver (QODBC) is not available."));
    impl->db.setDatabaseName(connectionString);
    if (!impl->db.open())
        throw errorOf(impl->db.lastError(), QString(), impl->dialect);
    // SQL Server names savepoints with SAVE TRANSACTION; other servers (and an
    // ODBC driver over a file, as the tests use) speak standard SAVEPOINT.
    impl->transactSqlSavepoints = true;
    if (SQLHANDLE connection = odbcHandle(impl->db.driver()->handle())) {
        SQLCHAR name[256] = {};
        SQLSMALLINT length = 0;
        if (SQL_SUCCEEDED(SQLGetInfo(connection, SQL_DBMS_NAME, name, sizeof name, &length)))
            impl->transactSqlSavepoints =
                QString::fromUtf8(reinterpret_cast<const char *>(name)).contains(QLatin1String("SQL Server"), Qt::CaseInsensitive);
    }
    return std::unique_ptr<Connection>(new Connection(std::move(impl)));
}

void Connection::setSynchronousCommits(bool on) { synchronousCommits = on; }

void Connection::setLockWaitObserver(std::shared_ptr<LockWaitObserver> observer)
{
    lockWaitObserver() = std::move(observer);
}

Dialect Connection::dialect() const { return d->dialect; }
QString Connection::connectionString() const { return d->connectionString; }
QString Connection::serverName() const { return d->serverName; }
QString Connection::databaseName() const { return d->databaseName; }

QString Connection::translate(const QString &tsql) const { return d->translate(tsql); }

Recordset Connection::query(const QString &sql, const QVariantList &params)
{
    statementlog::record(sql);
    return d->runTsql(sql, params);
}

int Connection::execute(const QString &sql, const QVariantList &params)
{
    statementlog::record(sql);
    int rows = 0;
    d->runTsql(sql, params, &rows);
    return rows;
}

void Connection::setStatementObserver(StatementObserver observer) { d->observer = std::move(observer); }

void Connection::runScript(const QString &script)
{
    Transaction transaction(*this);
    for (const QString &statement : dialect::splitStatements(script))
        d->run(d->translate(statement), {});
    transaction.commit();
}

Recordset Connection::call(const QString &procedure, const QVariantList &args)
{
    // What SQL Server is sent; the embedded default runs the stand-in instead.
    QString sql = QStringLiteral("EXEC ") + procedure;
    if (!args.isEmpty())
        sql += u' ' + QStringList(args.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    statementlog::record(sql);
    if (!d->embedded()) {
        static const QRegularExpression validName(QStringLiteral("^[A-Za-z0-9_.\\[\\]]+$"));
        if (!validName.match(procedure).hasMatch())
            throw DbError(QStringLiteral("Invalid procedure name '%1'.").arg(procedure));
        if (d->observer)
            d->observer(sql, args);
        return d->run(sql, args, nullptr, true);
    }

    const ProcedureName pn = ProcedureName::parse(procedure);
    const auto &natives = nativeProcedures();
    auto native = natives.constFind(pn.key());
    if (native == natives.constEnd())
        native = natives.constFind(ProcedureName{QString(), pn.name}.key());
    if (native == natives.constEnd() && pn.database.isEmpty()) {
        for (const QString &database : hospitalDatabases()) {
            native = natives.constFind(ProcedureName{database, pn.name}.key());
            if (native != natives.constEnd())
                break;
        }
    }
    if (native != natives.constEnd()) {
        const NativeProcedure fn = native.value();   // a copy: the procedure may register others
        Transaction transaction(*this);
        Recordset result = fn(*this, args);
        transaction.commit();
        return result;
    }

    if (!d->procedureScripts)
        d->procedureScripts.emplace(d->scriptsFolder);
    const auto script = d->procedureScripts->script(procedure);
    if (args.size() > script->parameters.size())
        throw DbError(QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(procedure));
    auto runStatements = [&] {
        Recordset last;
        for (const ProcedureScript::Statement &statement : script->statements) {
            Recordset rows = d->runTsql(statement.sql, ProcedureScript::bound(statement, args));
            if (rows.fieldCount() > 0)
                last = std::move(rows);
        }
        return last;
    };
    if (script->writes) {
        Transaction transaction(*this);
        Recordset last = runStatements();
        transaction.commit();
        return last;
    }
    // Reading only: no write lock, so a poll or a list never waits for another
    // station's save. Several reads see one state of the databases (a read
    // transaction), one needs none.
    if (script->statements.size() < 2 || d->depth > 0)
        return runStatements();
    d->exec(QStringLiteral("BEGIN DEFERRED"));
    try {
        Recordset last = runStatements();
        d->exec(QStringLiteral("COMMIT"));
        return last;
    } catch (...) {
        if (d->sqliteInTransaction())
            d->exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

QDateTime Connection::serverDate()
{
    if (!d->embedded() && d->fixedTime.isValid())
        return d->fixedTime;
    // A chart opening asks for the server's time from several places within
    // a few milliseconds: one reading serves them all, carried forward on
    // this machine's steady clock, and the server is asked again after a
    // second.
    constexpr qint64 readingServesMs = 1000;
    if (d->clockReading.isValid() && d->sinceClockReading.elapsed() < readingServesMs)
        return d->clockReading.addMSecs(d->sinceClockReading.elapsed());
    Recordset rs = query(QStringLiteral("select GETDATE() AS Tdate"));
    const QDateTime now = rs.isEmpty() ? QDateTime() : rs.dateTime(0);
    if (now.isValid() && !d->fixedTime.isValid()) {
        d->clockReading = now;
        d->sinceClockReading.start();
    }
    return now;
}

std::optional<quint64> Connection::dataMark(const QString &database)
{
    if (!d->embedded() || !d->handle || !sqlite3_get_autocommit(d->handle))
        return std::nullopt;
    const qsizetype known = hospitalDatabases().indexOf(database.toUpper());
    if (known < 0)
        return std::nullopt;
    const QString name = hospitalDatabases().at(known);
    try {
        // Reading the pragma starts a read of the file, at which SQLite
        // notices a commit of another connection; the file's own count then
        // takes in this connection's commits too (the pragma leaves them out).
        d->run(QStringLiteral("PRAGMA %1.data_version").arg(name), {});
    } catch (const DbError &) {
        return std::nullopt;
    }
    unsigned int version = 0;
    if (sqlite3_file_control(d->handle, name.toUtf8().constData(), SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        return std::nullopt;
    // The connection's number (unique in the program) keeps the counts of
    // two connections apart: each starts from the same first values.
    const quint64 connection = d->connectionName.section(u'_', -1).toULongLong();
    return (connection << 32) | version;
}

std::optional<QList<quint64>> Connection::dataMarks(const QStringList &databases)
{
    QList<quint64> marks;
    for (const QString &database : databases) {
        const std::optional<quint64> mark = dataMark(database);
        if (!mark)
            return std::nullopt;
        marks << *mark;
    }
    return marks;
}

void Connection::setFixedServerTime(const QDateTime &time)
{
    d->fixedTime = time;
    d->clock.fixed = time;
    d->clockReading = QDateTime();
}

void Connection::beginTransaction()
{
    if (d->depth == 0) {
        if (d->embedded()) {
            // IMMEDIATE takes the write lock now, so two stations wait for each
            // other (busy timeout) instead of failing when a reader turns writer.
            d->exec(QStringLiteral("BEGIN IMMEDIATE"));
        } else if (!d->db.transaction()) {
            throw errorOf(d->db.lastError(), QStringLiteral("BEGIN TRANSACTION"), d->dialect);
        }
    } else {
        d->exec((d->transactSqlSavepoints ? QStringLiteral("SAVE TRANSACTION sp_%1") : QStringLiteral("SAVEPOINT sp_%1")).arg(d->depth));
    }
    ++d->depth;
}

void Connection::commit()
{
    if (d->depth == 0)
        throw DbError(QStringLiteral("There is no open transaction to commit."));
    if (d->embedded() && !d->sqliteInTransaction()) {
        d->depth = 0;
        throw DbError(QStringLiteral("The transaction was rolled back by the database."));
    }
    if (d->depth == 1) {
        if (d->embedded())
            d->exec(QStringLiteral("COMMIT"));
        else if (!d->db.commit())
            throw errorOf(d->db.lastError(), QStringLiteral("COMMIT"), d->dialect);
    } else if (!d->transactSqlSavepoints) {   // SQL Server keeps a savepoint until the transaction ends
        d->exec(QStringLiteral("RELEASE SAVEPOINT sp_%1").arg(d->depth - 1));
    }
    --d->depth;
}

void Connection::rollback()
{
    if (d->depth == 0)
        return;
    if (d->embedded() && !d->sqliteInTransaction()) {
        d->depth = 0;   // the database has already undone everything
        return;
    }
    if (d->depth == 1) {
        d->depth = 0;
        if (d->embedded())
            d->exec(QStringLiteral("ROLLBACK"));
        else if (!d->db.rollback())
            throw errorOf(d->db.lastError(), QStringLiteral("ROLLBACK"), d->dialect);
        return;
    }
    --d->depth;
    if (d->transactSqlSavepoints) {
        d->exec(QStringLiteral("ROLLBACK TRANSACTION sp_%1").arg(d->depth));
    } else {
        d->exec(QStringLiteral("ROLLBACK TO SAVEPOINT sp_%1").arg(d->depth));
        d->exec(QStringLiteral("RELEASE SAVEPOINT sp_%1").arg(d->depth));
    }
}

bool Connection::inTransaction() const { return d->depth > 0; }

void Connection::setCommandTimeout(int seconds) { d->commandTimeout = seconds; }
int Connection::commandTimeout() const { return d->commandTimeout; }

void Connection::registerNativeProcedure(const QString &name, NativeProcedure procedure)
{
    const QString key = ProcedureName::parse(name).key();
    if (procedure)
        nativeProcedures().insert(key, std::move(procedure));
    else
        nativeProcedures().remove(key);
}

// --- Transaction -------------------------------------------------------------------

Transaction::Transaction(Connection &connection) : m_connection(connection)
{
    m_connection.beginTransaction();
    m_active = true;
}

Transaction::~Transaction()
{
    if (!m_active)
        return;
    try {
        m_connection.rollback();
    } catch (...) {
        // A destructor must not throw; the database undoes an unfinished transaction anyway.
    }
}

void Transaction::commit()
{
    if (!m_active)
        throw DbError(QStringLiteral("The transaction is no longer active."));
    m_connection.commit();
    m_active = false;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_connection.rollback();
}

} // namespace db
