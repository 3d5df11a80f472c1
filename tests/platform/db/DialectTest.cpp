#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

struct Rewrite {
    const char *rule;
    const char *tsql;
    const char *sqlite;
};

// Blanks do not matter to SQLite; compare the statements with blanks collapsed.
QString collapsed(const QString &s) { return s.simplified(); }

const Rewrite rewrites[] = {
    {"DB..object", "SELECT * FROM STATION..tbNote", "SELECT * FROM STATION.tbNote"},
    {"database name in any case", "select * from Station..tbNote n join patient_data..tbPatient p on 1=1",
     "select * from STATION.tbNote n join PATIENT_DATA.tbPatient p on 1=1"},
    {"DB.dbo.object", "SELECT * FROM Inventory.dbo.tbItem", "SELECT * FROM INVENTORY.tbItem"},
    {"dbo.object", "SELECT * FROM dbo.tbItem", "SELECT * FROM tbItem"},
    {"other database left alone", "SELECT * FROM master..sysobjects", "SELECT * FROM master..sysobjects"},
    {"column qualifiers untouched", "SELECT n.Code FROM STATION..tbNote n", "SELECT n.Code FROM STATION.tbNote n"},
    {"TOP n", "SELECT TOP 1 Code FROM STATION..tbNote ORDER BY Code",
     "SELECT Code FROM STATION.tbNote ORDER BY Code LIMIT 1"},
    {"DISTINCT TOP n", "SELECT DISTINCT TOP 5 Code FROM t", "SELECT DISTINCT Code FROM t LIMIT 5"},
    {"TOP (n) and a closing semicolon", "SELECT TOP (3) a FROM t;", "SELECT a FROM t LIMIT 3;"},
    {"TOP before a trailing comment", "SELECT TOP 1 a FROM t -- the first", "SELECT a FROM t LIMIT 1"},
    {"TOP in a scalar subquery",
     "SELECT a, (SELECT TOP 1 b FROM u WHERE u.k = t.k ORDER BY b DESC) AS b FROM t",
     "SELECT a, (SELECT b FROM u WHERE u.k = t.k ORDER BY b DESC LIMIT 1) AS b FROM t"},
    {"TOP in an IN subquery and outside",
     "SELECT TOP 10 a FROM t WHERE a IN (SELECT TOP 2 a FROM u ORDER BY a) ORDER BY a",
     "SELECT a FROM t WHERE a IN (SELECT a FROM u ORDER BY a LIMIT 2) ORDER BY a LIMIT 10"},
    {"INSERT … SELECT TOP", "INSERT INTO STATION..tbNote (Code) SELECT TOP 1 IDNum FROM PATIENT_DATA..tbPatient",
     "INSERT INTO STATION.tbNote (Code) SELECT IDNum FROM PATIENT_DATA.tbPatient LIMIT 1"},
    {"TOP 100 PERCENT", "SELECT TOP 100 PERCENT a FROM t", "SELECT a FROM t"},
    {"WITH (NOLOCK)", "SELECT a FROM t WITH (NOLOCK) WHERE a = ?", "SELECT a FROM t WHERE a = ?"},
    {"(nolock) without WITH", "SELECT a FROM t (nolock), u WITH(NOLOCK, ROWLOCK)", "SELECT a FROM t , u"},
    {"a CTE is not a hint", "WITH x AS (SELECT 1 AS a) SELECT a FROM x", "WITH x AS (SELECT 1 AS a) SELECT a FROM x"},
    {"DELETE without FROM", "DELETE STATION..tbNote WHERE Code = ?", "DELETE FROM STATION.tbNote WHERE Code = ?"},
    {"DELETE FROM kept", "delete from t where a = 1", "delete from t where a = 1"},
    {"DELETE inside a trigger body",
     "CREATE TRIGGER STATION..trg AFTER DELETE ON STATION..tbX BEGIN DELETE STATION..tbY WHERE a = old.a; END",
     "CREATE TRIGGER IF NOT EXISTS STATION.trg AFTER DELETE ON STATION.tbX BEGIN DELETE FROM STATION.tbY WHERE a = old.a; END"},
    {"ON DELETE is no statement", "CREATE TABLE STATION..tbX (a INTEGER REFERENCES tbY(a) ON DELETE CASCADE)",
     "CREATE TABLE IF NOT EXISTS STATION.tbX (a INTEGER REFERENCES tbY(a) ON DELETE CASCADE)"},
    {"ISNULL", "SELECT ISNULL(a, '') FROM t WHERE b IS NULL", "SELECT IFNULL(a, '') FROM t WHERE b IS NULL"},
    {"LEFT/RIGHT functions, joins kept",
     "SELECT LEFT(a, 2), right (a, 1) FROM t LEFT JOIN u ON t.k = u.k LEFT OUTER JOIN v ON 1=1 RIGHT JOIN w ON 1=1",
     "SELECT TSQL_LEFT(a, 2), TSQL_RIGHT (a, 1) FROM t LEFT JOIN u ON t.k = u.k LEFT OUTER JOIN v ON 1=1 RIGHT JOIN w ON 1=1"},
    {"@@IDENTITY", "SELECT @@IDENTITY", "SELECT last_insert_rowid()"},
    {"SCOPE_IDENTITY()", "SELECT SCOPE_IDENTITY() AS id", "SELECT last_insert_rowid() AS id"},
    {"date parts quoted",
     "SELECT DATEPART(dw, d), DATEDIFF(DAY, a, b), DATEADD(mi, 5, d), DATENAME(month, d)",
     "SELECT DATEPART('dw', d), DATEDIFF('day', a, b), DATEADD('mi', 5, d), DATENAME('month', d)"},
    {"CONVERT type quoted", "SELECT CONVERT(varchar(10), d, 101), CONVERT(decimal(10, 2), x), convert(int, y)",
     "SELECT CONVERT('varchar(10)', d, 101), CONVERT('decimal(10,2)', x), convert('int', y)"},
    {"CAST becomes CONVERT", "SELECT CAST(x AS datetime), CAST(CAST(a AS int) AS varchar(5))",
     "SELECT CONVERT('datetime', x), CONVERT('varchar(5)', CONVERT('int', a))"},
    {"GETDATE kept, CURRENT_TIMESTAMP", "SELECT getdate(), CURRENT_TIMESTAMP", "SELECT getdate(), (GETDATE())"},
    {"bracket quoting", "SELECT [Last Name], [Code] FROM t", "SELECT \"Last Name\", \"Code\" FROM t"},
    {"N'text'", "SELECT N'Ñandú', n FROM t", "SELECT 'Ñandú', n FROM t"},
    {"literals and ? untouched",
     "SELECT 'it''s ? STATION..x WITH (NOLOCK) TOP 1', ? FROM t WHERE b = 'DELETE t WHERE ISNULL(' AND c = ?",
     "SELECT 'it''s ? STATION..x WITH (NOLOCK) TOP 1', ? FROM t WHERE b = 'DELETE t WHERE ISNULL(' AND c = ?"},
    {"comments dropped", "SELECT a /* it's ? */ FROM t -- what's this?\nWHERE b = ?", "SELECT a FROM t WHERE b = ?"},
    {"CREATE TABLE", "CREATE TABLE STATION..tbX (a TEXT COLLATE CI)",
     "CREATE TABLE IF NOT EXISTS STATION.tbX (a TEXT COLLATE CI)"},
    {"CREATE TABLE IF NOT EXISTS kept", "CREATE TABLE IF NOT EXISTS STATION..tbX (a TEXT)",
     "CREATE TABLE IF NOT EXISTS STATION.tbX (a TEXT)"},
    {"CREATE INDEX moves the database", "CREATE INDEX ix_a ON STATION..tbX(a)",
     "CREATE INDEX IF NOT EXISTS STATION.ix_a ON tbX(a)"},
    {"CREATE UNIQUE INDEX", "create unique index ix_a on Billing..tbX (a, b)",
     "create unique index IF NOT EXISTS BILLING.ix_a on tbX (a, b)"},
    {"CREATE VIEW", "CREATE VIEW STATION..vX AS SELECT 1 AS a", "CREATE VIEW IF NOT EXISTS STATION.vX AS SELECT 1 AS a"},
};

// One test per table (not one per row): each row would otherwise start a process under CTest.
TEST(Dialect, TranslatesToSqlite)
{
    for (const Rewrite &r : rewrites)
        EXPECT_EQ(collapsed(dialect::translateToSqlite(QString::fromUtf8(r.tsql))).toStdString(),
                  collapsed(QString::fromUtf8(r.sqlite)).toStdString())
            << r.rule;
}

TEST(Dialect, TranslatingTwiceChangesNothing)
{
    for (const Rewrite &r : rewrites) {
        const QString once = dialect::translateToSqlite(QString::fromUtf8(r.tsql));
        EXPECT_EQ(collapsed(dialect::translateToSqlite(once)).toStdString(), collapsed(once).toStdString()) << r.rule;
    }
}

TEST(Dialect, DefaultDatabaseQualifiesSchemaNames)
{
    dialect::TranslateOptions options;
    options.defaultDatabase = QStringLiteral("STATION");
    EXPECT_EQ(collapsed(dialect::translateToSqlite(QStringLiteral("CREATE TABLE tbX (a TEXT)"), options)),
              QStringLiteral("CREATE TABLE IF NOT EXISTS STATION.tbX (a TEXT)"));
    EXPECT_EQ(collapsed(dialect::translateToSqlite(QStringLiteral("CREATE INDEX ix ON tbX(a)"), options)),
              QStringLiteral("CREATE INDEX IF NOT EXISTS STATION.ix ON tbX(a)"));
    // Written qualified: the database named in the statement wins.
    EXPECT_EQ(collapsed(dialect::translateToSqlite(QStringLiteral("CREATE INDEX ix ON BILLING..tbX(a)"), options)),
              QStringLiteral("CREATE INDEX IF NOT EXISTS BILLING.ix ON tbX(a)"));
}

TEST(Dialect, SplitsStatementsOutsideLiteralsAndComments)
{
    const QStringList parts = dialect::splitStatements(QStringLiteral(
        "INSERT INTO t VALUES ('a;b');\n"
        "-- a comment; with a semicolon\n"
        "UPDATE t SET a = 'x' /* ; */ WHERE b = ?;\n"
        "  ;  -- nothing here\n"
        "CREATE TRIGGER STATION.trg AFTER INSERT ON t BEGIN\n"
        "  UPDATE u SET n = CASE WHEN n > 1 THEN 0 ELSE n + 1 END;\n"
        "  DELETE FROM v;\n"
        "END;\n"
        "SELECT 1"));
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], QStringLiteral("INSERT INTO t VALUES ('a;b')"));
    EXPECT_TRUE(parts[1].endsWith(QStringLiteral("UPDATE t SET a = 'x' /* ; */ WHERE b = ?")));
    EXPECT_TRUE(parts[2].contains(QStringLiteral("CREATE TRIGGER")));
    EXPECT_TRUE(parts[2].endsWith(QStringLiteral("END")));
    EXPECT_EQ(parts[3], QStringLiteral("SELECT 1"));
}

TEST(Dialect, NamedParametersBecomePositional)
{
    QList<int> order;
    const QString sql = dialect::bindNamedParameters(
        QStringLiteral("SELECT @A, @b, @a, '@A', @@ROWCOUNT"), {QStringLiteral("A"), QStringLiteral("B")}, order);
    EXPECT_EQ(sql, QStringLiteral("SELECT ?, ?, ?, '@A', @@ROWCOUNT"));
    EXPECT_EQ(order, (QList<int>{0, 1, 0}));
    EXPECT_THROW(dialect::bindNamedParameters(QStringLiteral("SELECT @C"), {QStringLiteral("A")}, order), DbError);
}

} // namespace
