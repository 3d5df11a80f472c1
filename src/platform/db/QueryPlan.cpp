/*
 * Asks SQLite how it would run a statement and picks out the plan steps that read a history table
 * whole. `check` takes the plan first, then reads the translated statement through `tablesOf`,
 * because a plan step may name a table only by its alias. Each step then passes a row of tests: is
 * it a scan or an automatic index, does its name lead to a table, does `growsWithHistory` count
 * that table, and is the index a partial one. What is left goes into `historyScans` in the plan's
 * own words.
 */
#include "QueryPlan.h"

#include "Connection.h"
#include "Dialect.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace db::plans {

namespace {

struct TableName {
    QString database;
    QString table;
};

bool significant(const dialect::Token &t)
{
    return t.kind != dialect::TokenKind::Space && t.kind != dialect::TokenKind::Comment;
}

QString unquoted(const dialect::Token &t)
{
    if (t.kind == dialect::TokenKind::QuotedName && t.text.size() >= 2)
        return t.text.mid(1, t.text.size() - 2);
    return t.text;
}

// Words that may follow a table in FROM or JOIN and are no alias.
const QSet<QString> &clauseWords()
{
    static const QSet<QString> words = {
        "WHERE", "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "OUTER", "CROSS", "NATURAL", "ON", "USING", "GROUP",
        "ORDER", "HAVING", "LIMIT", "UNION", "EXCEPT", "INTERSECT", "SET", "VALUES", "SELECT", "DEFAULT", "INDEXED",
        "NOT", "WINDOW", "RETURNING", "AS", "OFFSET"};
    return words;
}

// The hospital tables a translated statement names ("DB.table [AS] alias"),
// by alias and by their own name, in lower case.
QHash<QString, TableName> tablesOf(const QString &sqlite)
{
    QList<dialect::Token> tokens;
    for (const dialect::Token &t : dialect::tokenize(sqlite))
        if (significant(t))
            tokens << t;
    QHash<QString, TableName> tables;
    // A name takes three tokens (database, dot, table), so the loop stops where three no longer
    // fit. "STATION.tbRoom AS r" is stored under "tbroom" and under "r", both leading to the same
    // table.
    for (qsizetype i = 0; i + 2 < tokens.size(); ++i) {
        const QString database = dialect::hospitalDatabaseName(unquoted(tokens[i]));
        if (database.isEmpty() || tokens[i + 1].text != QLatin1String("."))
            continue;
        const TableName name{database, unquoted(tokens[i + 2])};
        tables.insert(name.table.toLower(), name);
        qsizetype next = i + 3;
        if (next < tokens.size() && tokens[next].text.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0)
            ++next;
        // The clause words are held in upper case, hence `toUpper()`. Without this test the WHERE
        // of "FROM STATION.tbRoom WHERE" would be stored as an alias.
        if (next < tokens.size()
            && (tokens[next].kind == dialect::TokenKind::Word || tokens[next].kind == dialect::TokenKind::QuotedName)
            && !clauseWords().contains(tokens[next].text.toUpper()))
            tables.insert(unquoted(tokens[next]).toLower(), name);
    }
    return tables;
}

bool isPartialIndex(Connection &connection, const TableName &table, const QString &index)
{
    // SQLite's index_list gives a row for each index of the table, with `partial` at 1 where the
    // index has a WHERE clause. An index not found there counts as a full one, so its scan is
    // still reported.
    const Recordset list =
        connection.query(QStringLiteral("PRAGMA %1.index_list(\"%2\")").arg(table.database, table.table));
    for (int r = 0; r < list.rowCount(); ++r) {
        if (list.textAt(r, QStringLiteral("name")).compare(index, Qt::CaseInsensitive) == 0)
            return list.numberAt(r, QStringLiteral("partial")) != 0;
    }
    return false;
}

} // namespace

bool growsWithHistory(const QString &database, const QString &table)
{
    // Catalogues and settings: rows the hospital's staff keep by hand.
    static const QSet<QString> catalogueDatabases = {"BUILD_FILE", "MEDICARE", "PASSWORD"};
    static const QSet<QString> catalogueTables = {
        "patient_data.tbhospitalinfo",      "station.tbnursing_settings", "station.tbnursesetup",
        "station.tbnurseuserrights",        "station.tbnurseusersettings", "station.tbnurse_reportlist",
        "station.tbbuilddeliverymode",      "station.tbnursecmremarks",   "station.tbdrchargeslip",
        "schedule.tborroom",                "schedule.tborapplication",   "inventory.tbinvmaster",
        "inventory.tbinvlocation",          "inventory.tbinvpackage",     "inventory.tbinvonhand",
        "inventory.tbinvpnflist",
        // the examination catalogues the send-requests page lists
        "station.laboratoryexams",          "station.xrayexams",          "station.ultraexams",
        "station.ctexams",                  "station.ptexams",            "station.hsexams",
        "station.rtsexams",                 "station.nuclearexams",       "station.audioexams",
        "station.otherexams"};
    const QString db = database.toUpper();
    if (catalogueDatabases.contains(db))
        return false;
    // The key is "database.table" in lower case, and new entries must be written so. A table in
    // neither set counts as growing, so a new catalogue is reported until it is added here.
    return !catalogueTables.contains(db.toLower() + u'.' + table.toLower());
}

Check check(Connection &connection, const QString &tsql, const QVariantList &params)
{
    Check result;
    static const QSet<QString> plannable = {"SELECT", "WITH", "INSERT", "UPDATE", "DELETE"};
    if (connection.dialect() != Dialect::Embedded || !plannable.contains(dialect::firstWord(tsql)))
        return result;
    // EXPLAIN QUERY PLAN only describes the steps, so an INSERT, UPDATE or DELETE checked here
    // changes no rows.
    const Recordset rs = connection.query(QStringLiteral("EXPLAIN QUERY PLAN ") + tsql, params);
    result.explained = true;
    for (int r = 0; r < rs.rowCount(); ++r)
        result.plan << rs.textAt(r, QStringLiteral("detail"));

    const QHash<QString, TableName> tables = tablesOf(connection.translate(tsql));
    // "SCAN p", "SCAN p USING [COVERING] INDEX ix", "SEARCH p USING AUTOMATIC COVERING INDEX (x=?)".
    static const QRegularExpression step(QStringLiteral("^(SCAN|SEARCH) (\\S+)(?: USING (.*)INDEX (\\S+))?"));
    for (const QString &detail : result.plan) {
        // "SCAN p USING COVERING INDEX ix" gives "SCAN", "p", "COVERING " and "ix". Steps of
        // another form, such as "USE TEMP B-TREE FOR ORDER BY", do not match and are passed over.
        const QRegularExpressionMatch m = step.match(detail);
        if (!m.hasMatch())
            continue;
        const bool automatic = detail.contains(QLatin1String("AUTOMATIC"));
        if (m.captured(1) == QLatin1String("SEARCH") && !automatic)
            continue;
        // An alias, a table named without one ("DB.table"), a subquery or a constant row.
        const QString name = m.captured(2);
        // A name that is no known table gives an empty `TableName`, which the test on
        // `table.table` drops.
        TableName table = tables.value(name.toLower());
        if (name.contains(u'.'))
            table = {name.section(u'.', 0, 0), name.section(u'.', 1)};
        if (table.table.isEmpty() || !growsWithHistory(table.database, table.table))
            continue;
        if (!automatic && !m.captured(4).isEmpty() && isPartialIndex(connection, table, m.captured(4)))
            continue;
        result.historyScans << detail;
    }
    return result;
}

} // namespace db::plans
