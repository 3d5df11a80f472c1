/*
 * Finds a procedure's script by name, parses it into statements with positional arguments, and
 * keeps the result for later calls. A call to script() resolves the name to a file through the
 * folder index, which is built on first use, and reads the file only if no parsed copy is held.
 * Parsing takes the parameter order from the heading first, because each statement's `?`s are then
 * resolved to indexes in that list.
 */
#include "ProcedureScript.h"

#include "Connection.h"
#include "Dialect.h"
#include "NamedParameters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace db {

namespace {

// The `-- params: @A, @B` line among the comments heading a script.
QStringList headingParameters(const QString &script)
{
    static const QRegularExpression line(QStringLiteral("^--\\s*params\\s*:(.*)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const QString &l : script.split(u'\n')) {
        const QString t = l.trimmed();
        if (t.isEmpty())
            continue;
        // The heading ends at the first line that is neither blank nor a comment; a `params` line
        // below it is not seen.
        if (!t.startsWith(QLatin1String("--")))
            break;
        const auto m = line.match(t);
        if (!m.hasMatch())
            continue;
        QStringList names;
        for (QString name : m.captured(1).split(u',', Qt::SkipEmptyParts)) {
            name = name.trimmed();
            if (name.startsWith(u'@'))
                name.remove(0, 1);
            if (!name.isEmpty())
                names << name;
        }
        return names;
    }
    return {};
}

// Whether a statement may change data: anything but a query, and a query that
// writes (SELECT … INTO, a WITH before an INSERT, UPDATE or DELETE).
bool changesData(const QString &statement)
{
    // Anything that starts with another word counts as writing, so an unknown kind of statement
    // gets the write transaction.
    const QString first = dialect::firstWord(statement);
    if (first != QLatin1String("SELECT") && first != QLatin1String("WITH"))
        return true;
    static const QSet<QString> writing = {"INSERT", "UPDATE", "DELETE", "MERGE", "INTO"};
    // Only Word tokens count: 'DELETE' in a literal or "Update" as a quoted name leaves the
    // statement a query.
    for (const dialect::Token &t : dialect::tokenize(statement))
        if (t.kind == dialect::TokenKind::Word && writing.contains(t.text.toUpper()))
            return true;
    return false;
}

} // namespace

ProcedureName ProcedureName::parse(const QString &procedure)
{
    QString s = procedure.trimmed();
    s.remove(u'[');
    s.remove(u']');
    const QStringList parts = s.split(u'.');
    ProcedureName pn;
    pn.name = parts.last().trimmed();
    // `STATION..sp_X` splits into STATION, an empty part and sp_X, so only the first and last
    // parts matter. A leading `dbo` is a schema, and leaves the database empty.
    if (parts.size() >= 2 && parts.first().compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0) {
        pn.database = dialect::hospitalDatabaseName(parts.first().trimmed());
        if (pn.database.isEmpty())
            pn.database = parts.first().trimmed().toUpper();
    }
    return pn;
}

// `Station.dbo.sp_X` gives `STATION|sp_x`. index() and find() must both build their keys here, or
// lookups would miss.
QString ProcedureName::key() const { return database.toUpper() + u'|' + name.toLower(); }

ProcedureScript ProcedureScript::parse(const QString &text)
{
    ProcedureScript script;
    script.parameters = headingParameters(text);
    for (const QString &statement : dialect::splitStatements(text)) {
        const PositionalStatement positional = toPositional(statement);
        script.statements << Statement{positional.sql, declaredIndexes(positional.names, script.parameters)};
        // One writing statement marks the whole script.
        script.writes = script.writes || changesData(positional.sql);
    }
    return script;
}

ProcedureScript ProcedureScript::read(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Cannot read %1: %2").arg(path, f.errorString()));
    try {
        return parse(QString::fromUtf8(f.readAll()));
    } catch (const DbError &e) {
        // Parse errors don't know their file, so its name is added here; the open error above
        // already carries the path.
        throw DbError(QStringLiteral("%1 (%2)").arg(e.message(), QFileInfo(path).fileName()));
    }
}

QVariantList ProcedureScript::bound(const Statement &statement, const QVariantList &arguments)
{
    return valuesAt(statement.arguments, arguments);
}

ProcedureScripts::ProcedureScripts(QString scriptsFolder) : m_folder(std::move(scriptsFolder)) {}

void ProcedureScripts::index()
{
    m_paths.clear();
    const QDir root(QDir(m_folder).filePath(QStringLiteral("procedures")));
    for (const QString &folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir dir(root.filePath(folder));
        for (const QString &f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files))
            m_paths.insert(ProcedureName{folder, QFileInfo(f).completeBaseName()}.key(), dir.filePath(f));
    }
    m_indexed = true;
}

QString ProcedureScripts::find(const ProcedureName &pn) const
{
    // A named database is searched alone, with no fallback to the others.
    if (!pn.database.isEmpty())
        return m_paths.value(pn.key());
    for (const QString &database : hospitalDatabases()) {
        const QString path = m_paths.value(ProcedureName{database, pn.name}.key());
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QString ProcedureScripts::path(const QString &procedure)
{
    const ProcedureName pn = ProcedureName::parse(procedure);
    if (!m_indexed)
        index();
    QString found = find(pn);
    if (found.isEmpty()) {
        // Each miss scans the folders again, so asking for an unknown name costs a directory walk.
        index();   // a script may have been added since
        found = find(pn);
    }
    return found;
}

std::shared_ptr<const ProcedureScript> ProcedureScripts::script(const QString &procedure)
{
    const QString file = path(procedure);
    if (file.isEmpty())
        throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(procedure));
    // Keyed by file, so `sp_X` and `STATION..sp_X` share one parsed script when they resolve to
    // the same path. A held script is not read again if its file changes.
    if (auto cached = m_scripts.value(file))
        return cached;
    // If reading throws, nothing is stored and the next call tries again.
    auto script = std::make_shared<const ProcedureScript>(ProcedureScript::read(file));
    m_scripts.insert(file, script);
    return script;
}

} // namespace db
