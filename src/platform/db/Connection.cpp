#include "Connection.h"

#include "DateText.h"
#include "Dialect.h"
#include "ProcedureScript.h"
#include "StatementLog.h"
#include "SqliteFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <optional>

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

DbError errorOf(const QSqlError &error, const QString &sql)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("The database reported an unknown error.");
    if (!sql.isEmpty())
        text += QStringLiteral("\nStatement: ") + dialect::statementHint(sql);
    return DbError(text);
}

// A value as it is bound: dates as the embedded storage text, Booleans as 1/0,
// a null QString as empty text (only an invalid QVariant means NULL).
QVariant bindable(const QVariant &v, Dialect dialect)
{
    if (!v.isValid())
        return QVariant();
    const bool embedded = dialect == Dialect::Embedded;
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString s = v.toString();
        return s.isNull() ? QVariant(QString(QLatin1String(""))) : v;
    }
    case QMetaType::QChar:
        return QVariant(QString(v.toChar()));
    case QMetaType::Bool:
        return QVariant(v.toBool() ? 1 : 0);
    case QMetaType::Float:
        return QVariant(v.toDouble());
    case QMetaType::QDate:
        if (!v.toDate().isValid())
            return QVariant();
        return embedded ? QVariant(toStorageText(v.toDate())) : v;
    case QMetaType::QDateTime:
        if (!v.toDateTime().isValid())
            return QVariant();
        return embedded ? QVariant(toStorageText(v.toDateTime())) : v;
    case QMetaType::QTime:
        if (!v.toTime().isValid())
            return QVariant();
        return embedded ? QVariant(toStorageText(QDateTime(QDate(1900, 1, 1), v.toTime()))) : v;
    default:
        return v;
    }
}

QString readTextFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Cannot read %1: %2").arg(path, f.errorString()));
    return QString::fromUtf8(f.readAll());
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
    int depth = 0;
    int commandTimeout = 30;
    sqlite::ServerClock clock;
    QDateTime fixedTime;
    std::optional<ProcedureScripts> procedureScripts;
    QHash<QString, QString> translated;

    ~Impl()
    {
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
    }

    bool embedded() const { return dialect == Dialect::Embedded; }

    QString translate(const QString &sql)
    {
        if (!embedded())
            return sql;
        auto it = translated.constFind(sql);
        if (it != translated.constEnd())
            return *it;
        if (translated.size() > 4096)
            translated.clear();
        const QString out = dialect::translateToSqlite(sql);
        translated.insert(sql, out);
        return out;
    }

    // Runs one statement as it stands (already translated) with its values bound
    // in order; the rows are read completely before the query is finished.
    Recordset run(const QString &sql, const QVariantList &params, int *rowsAffected = nullptr,
                  bool skipToRows = false)
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw errorOf(q.lastError(), sql);
        for (const QVariant &v : params)
            q.addBindValue(bindable(v, dialect));
        if (!q.exec())
            throw errorOf(q.lastError(), sql);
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
                throw errorOf(q.lastError(), sql);
        }
        if (rowsAffected)
            *rowsAffected = q.numRowsAffected();
        q.finish();
        return Recordset(fields, rows);
    }

    void exec(const QString &sql) { run(sql, {}); }

    bool sqliteInTransaction() const { return handle && sqlite3_get_autocommit(handle) == 0; }

    void applySchema(const QString &database, bool isNew)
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
        for (const QString &file : files) {
            for (const QString &statement : dialect::splitStatements(readTextFile(file))) {
                // An existing file only gets the tables and indexes added since;
                // rows a script inserts are written once, into a new file.
                const bool addsColumn = dialect::startsWithWord(statement, QStringLiteral("ALTER"));
                if (!isNew && !addsColumn && !dialect::startsWithWord(statement, QStringLiteral("CREATE")))
                    continue;
                const QString sql = dialect::translateToSqlite(statement, options);
                try {
                    exec(sql);
                } catch (const DbError &e) {
                    // Areas add columns to tables they do not own with ALTER TABLE ... ADD
                    // COLUMN; on a data folder that already has the column it is a no-op.
                    if (addsColumn && e.message().contains(QLatin1String("duplicate column name"), Qt::CaseInsensitive))
                        continue;
                    throw DbError(QStringLiteral("%1 (%2)").arg(e.message(), QFileInfo(file).fileName()));
                }
            }
        }
    }

};

// --- Connection --------------------------------------------------------------------

Connection::Connection(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

Connection::~Connection() = default;

std::unique_ptr<Connection> Connection::openEmbedded(const QString &dataFolder, const QString &scriptsFolder)
{
    auto impl = std::make_unique<Impl>();
    impl->dialect = Dialect::Embedded;
    impl->connectionString = dataFolder;
    impl->serverName = QStringLiteral("(local)");
    impl->databaseName = QStringLiteral("STATION");
    impl->scriptsFolder = scriptsFolder;
    if (!QDir().mkpath(dataFolder))
        throw DbError(QStringLiteral("Cannot create the data folder %1.").arg(dataFolder));

    impl->connectionName = QStringLiteral("dr_embedded_%1").arg(nextConnectionId());
    impl->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), impl->connectionName);
    if (!impl->db.isValid())
        throw DbError(QStringLiteral("The SQLite database driver (QSQLITE) is not available."));
    impl->db.setDatabaseName(QStringLiteral(":memory:"));
    impl->db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!impl->db.open())
        throw errorOf(impl->db.lastError(), QString());

    const QVariant handle = impl->db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("The SQLite driver gave no database handle."));
    impl->handle = *static_cast<sqlite3 *const *>(handle.constData());
    QString error;
    if (!sqlite::registerServerFunctions(impl->handle, &impl->clock, &error))
        throw DbError(error);

    QHash<QString, bool> isNew;
    for (const QString &database : hospitalDatabases()) {
        const QString path = QDir(dataFolder).filePath(database + QStringLiteral(".db"));
        isNew.insert(database, !QFileInfo::exists(path));
        impl->run(QStringLiteral("ATTACH DATABASE ? AS ") + database, {path});
        // The rollback journal (not WAL) keeps a commit across databases atomic.
        impl->exec(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(database));
        if (!synchronousCommits)
            impl->exec(QStringLiteral("PRAGMA %1.synchronous = OFF").arg(database));
    }
    impl->exec(QStringLiteral("PRAGMA foreign_keys = OFF"));

    impl->exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        for (const QString &database : hospitalDatabases())
            impl->applySchema(database, isNew.value(database));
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
        throw errorOf(impl->db.lastError(), QString());
    return std::unique_ptr<Connection>(new Connection(std::move(impl)));
}

void Connection::setSynchronousCommits(bool on) { synchronousCommits = on; }

Dialect Connection::dialect() const { return d->dialect; }
QString Connection::connectionString() const { return d->connectionString; }
QString Connection::serverName() const { return d->serverName; }
QString Connection::databaseName() const { return d->databaseName; }

QString Connection::translate(const QString &tsql) const { return d->translate(tsql); }

Recordset Connection::query(const QString &sql, const QVariantList &params)
{
    statementlog::record(sql);
    return d->run(d->translate(sql), params);
}

int Connection::execute(const QString &sql, const QVariantList &params)
{
    statementlog::record(sql);
    int rows = 0;
    d->run(d->translate(sql), params, &rows);
    return rows;
}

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
    Transaction transaction(*this);
    Recordset last;
    for (const ProcedureScript::Statement &statement : script->statements) {
        Recordset rows = d->run(d->translate(statement.sql), ProcedureScript::bound(statement, args));
        if (rows.fieldCount() > 0)
            last = std::move(rows);
    }
    transaction.commit();
    return last;
}

QDateTime Connection::serverDate()
{
    if (!d->embedded() && d->fixedTime.isValid())
        return d->fixedTime;
    Recordset rs = query(QStringLiteral("select GETDATE() AS Tdate"));
    return rs.isEmpty() ? QDateTime() : rs.dateTime(0);
}

void Connection::setFixedServerTime(const QDateTime &time)
{
    d->fixedTime = time;
    d->clock.fixed = time;
}

void Connection::beginTransaction()
{
    if (d->depth == 0) {
        if (d->embedded()) {
            // IMMEDIATE takes the write lock now, so two stations wait for each
            // other (busy timeout) instead of failing when a reader turns writer.
            d->exec(QStringLiteral("BEGIN IMMEDIATE"));
        } else if (!d->db.transaction()) {
            throw errorOf(d->db.lastError(), QStringLiteral("BEGIN TRANSACTION"));
        }
    } else {
        d->exec((d->embedded() ? QStringLiteral("SAVEPOINT sp_%1") : QStringLiteral("SAVE TRANSACTION sp_%1")).arg(d->depth));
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
            throw errorOf(d->db.lastError(), QStringLiteral("COMMIT"));
    } else if (d->embedded()) {
        d->exec(QStringLiteral("RELEASE sp_%1").arg(d->depth - 1));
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
            throw errorOf(d->db.lastError(), QStringLiteral("ROLLBACK"));
        return;
    }
    --d->depth;
    if (d->embedded()) {
        d->exec(QStringLiteral("ROLLBACK TO sp_%1").arg(d->depth));
        d->exec(QStringLiteral("RELEASE sp_%1").arg(d->depth));
    } else {
        d->exec(QStringLiteral("ROLLBACK TRANSACTION sp_%1").arg(d->depth));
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
