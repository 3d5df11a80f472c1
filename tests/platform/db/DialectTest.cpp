/*
 * Checks the rewriting of T-SQL into SQLite's dialect purely as text: statements go in, the
 * resulting strings are compared, and none of them is run. Tables of statement pairs drive most
 * tests, so a new rule is usually covered by adding a row. The main table is used twice, once for
 * the expected output and once to prove that output survives a second translation. A second table
 * holds statements that must throw, and a third holds close relatives of those that must still
 * pass. The last two tests cover the default database for schema scripts and the cutting of a
 * script into single statements.
 */
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// One statement and its expected translation. The rows are independent of one another, so their
// order carries no meaning.
struct Rewrite {
    // Printed only when the row fails, to tell which one it was.
    const char *rule;
    // The input, stored as UTF-8 and decoded with fromUtf8, because some rows hold letters outside
    // ASCII, such as 'Ñandú'.
    const char *tsql;
    // The full expected output, not a fragment. The number of blanks in a run is free, but whether
    // there is a blank at all counts: dropping the hint from "t (nolock), u" must leave "t , u",
    // not "t, u".
    const char *sqlite;
};

// Blanks do not matter to SQLite; compare the statements with blanks collapsed.
QString collapsed(const QString &s) { return s.simplified(); }

// Rows pair a construct with its lookalikes, since a rewrite that matches too much does as much
// harm as one that is absent: LEFT( becomes a function while LEFT JOIN stays, and a column named
// Numeric keeps its name while the type NUMERIC becomes REAL. TOP moves to the end of its own
// SELECT, so a nested one lands before the closing parenthesis and "TOP (3) a FROM t;" puts LIMIT
// 3 before the semicolon. A row added here must also hold when its output is translated again.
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
    {"decimal columns declared REAL, whole numbers kept",
     "CREATE TABLE STATION..tbX (Amount NUMERIC DEFAULT 0, Rate decimal(18, 2), Fee MONEY, Tip smallmoney, "
     "[Dose] DEC, Qty INTEGER, Numeric TEXT, Status TEXT DEFAULT 'numeric', Price NUMERIC DEFAULT CAST(0 AS NUMERIC))",
     "CREATE TABLE IF NOT EXISTS STATION.tbX (Amount REAL DEFAULT 0, Rate REAL(18, 2), Fee REAL, Tip REAL, "
     "\"Dose\" REAL, Qty INTEGER, Numeric TEXT, Status TEXT DEFAULT 'numeric', Price REAL DEFAULT CONVERT('numeric', 0))"},
    {"a decimal column added", "ALTER TABLE INVENTORY..tbX ADD COLUMN Price NUMERIC",
     "ALTER TABLE INVENTORY.tbX ADD COLUMN Price REAL"},
    {"a statement's decimal types untouched", "SELECT CAST(a AS NUMERIC) AS numeric FROM t",
     "SELECT CONVERT('numeric', a) AS numeric FROM t"},
};

// One test per table (not one per row): each row would otherwise start a process under CTest.
TEST(Dialect, TranslatesToSqlite)
{
    // EXPECT rather than ASSERT keeps the loop going, so one run reports all the failing rows.
    // Both sides become std::string so that a failure prints readable text.
    for (const Rewrite &r : rewrites)
        EXPECT_EQ(collapsed(dialect::translateToSqlite(QString::fromUtf8(r.tsql))).toStdString(),
                  collapsed(QString::fromUtf8(r.sqlite)).toStdString())
            << r.rule;
}

// Guards against rules that fire on their own output. "CREATE TABLE IF NOT EXISTS" must not gain a
// second IF NOT EXISTS, "DELETE FROM" no second FROM, and the quoted type in CONVERT('int', y) no
// second pair of quotes.
TEST(Dialect, TranslatingTwiceChangesNothing)
{
    for (const Rewrite &r : rewrites) {
        // The first result is the reference here, not the table's sqlite text; whether that result
        // is right is the previous test's concern.
        const QString once = dialect::translateToSqlite(QString::fromUtf8(r.tsql));
        EXPECT_EQ(collapsed(dialect::translateToSqlite(once)).toStdString(), collapsed(once).toStdString()) << r.rule;
    }
}

// What the rewrite cannot translate is refused, naming the statement, instead
// of reaching SQLite with another meaning or a puzzling syntax error.
TEST(Dialect, RefusesWhatItCannotTranslate)
{
    // The reason is a fragment the error message must contain, not the whole message. Related
    // constructs share one: "DELETE FROM n FROM …" is reported as "DELETE … FROM … JOIN" although
    // it has no join.
    struct Refusal { const char *construct; const char *tsql; const char *reason; };
    // Several rows would be accepted by SQLite with another meaning. Its + adds numbers, so 'X' +
    // '12' yields 12 instead of X12, hence the advice to write CONCAT. Its LIMIT applies to a
    // whole UNION, so a TOP belonging to one branch cannot become a LIMIT at the end.
    const Refusal refusals[] = {
        {"UPDATE … FROM", "UPDATE a SET a.Name = b.Name FROM STATION..tbA a JOIN STATION..tbB b ON a.K = b.K",
         "UPDATE … FROM"},
        {"UPDATE … FROM without a join", "update t set x = u.x from u where u.k = t.k", "UPDATE … FROM"},
        {"UPDATE … FROM in a trigger body",
         "CREATE TRIGGER STATION..trg AFTER INSERT ON STATION..tbX BEGIN UPDATE t SET x = 1 FROM u; END", "UPDATE … FROM"},
        {"DELETE alias FROM … JOIN", "DELETE n FROM STATION..tbNote n JOIN STATION..tbX x ON x.K = n.K",
         "DELETE … FROM … JOIN"},
        {"DELETE FROM … JOIN", "DELETE FROM STATION..tbNote JOIN STATION..tbX x ON 1=1", "DELETE … FROM … JOIN"},
        {"DELETE FROM … FROM", "DELETE FROM n FROM STATION..tbNote n WHERE n.K = ?", "DELETE … FROM … JOIN"},
        {"text + column", "UPDATE STATION..tbX SET IDNum = 'X' + IDNum WHERE IDNum = ?", "write CONCAT"},
        {"column + text", "SELECT LastName + ', ' + FirstName FROM t", "write CONCAT"},
        {"N'text' + column", "SELECT N'Dr. ' + Name FROM t", "write CONCAT"},
        {"[DB]..object", "SELECT * FROM [STATION]..tbNote", "write DB..object"},
        {"[DB].dbo.object", "SELECT * FROM [Patient_Data].dbo.tbPatient", "write DB..object"},
        {"TOP before UNION", "SELECT TOP 1 a FROM t UNION SELECT b FROM u", "UNION"},
        {"TOP after UNION ALL", "SELECT a FROM t UNION ALL SELECT TOP 2 b FROM u ORDER BY b", "UNION"},
        {"TOP beside EXCEPT in a subquery", "SELECT * FROM x WHERE k IN (SELECT TOP 1 k FROM t EXCEPT SELECT k FROM u)",
         "UNION"},
        {"TOP with a parameter", "SELECT TOP (?) a FROM t", "TOP without a number"},
    };
    for (const Refusal &r : refusals) {
        try {
            // Expected to throw. If it returns, the next line records the failure together with
            // the text produced, and the loop goes on with the remaining rows.
            const QString translated = dialect::translateToSqlite(QString::fromUtf8(r.tsql));
            ADD_FAILURE() << r.construct << " was translated to " << translated.toStdString();
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(r.reason))) << r.construct << ": " << e.message().toStdString();
            // The message must quote the entire statement with its blanks collapsed, as the caller
            // wrote it and not half rewritten, so that it can be found in the source.
            EXPECT_TRUE(e.message().contains(QStringLiteral("Statement: ") + QString::fromUtf8(r.tsql).simplified()))
                << r.construct << ": " << e.message().toStdString();
        }
    }
}

// Their neighbours that are translated as before.
TEST(Dialect, TranslatesTheNeighboursOfWhatItRefuses)
{
    // Each row differs from a refused one in a single respect. A FROM or JOIN inside a subquery
    // does not make an UPDATE or DELETE a joined one, '+' as a literal is no operator, [Code].x is
    // fine because Code is no database, and a TOP enclosed in a subquery gets its LIMIT there, out
    // of reach of the UNION outside.
    const Rewrite allowed[] = {
        {"UPDATE with a subquery", "UPDATE t SET a = (SELECT b FROM u WHERE u.k = t.k) WHERE k IN (SELECT k FROM v)",
         "UPDATE t SET a = (SELECT b FROM u WHERE u.k = t.k) WHERE k IN (SELECT k FROM v)"},
        {"DELETE with a joined subquery", "DELETE STATION..tbA WHERE K IN (SELECT a.K FROM STATION..tbA a JOIN u ON 1=1)",
         "DELETE FROM STATION.tbA WHERE K IN (SELECT a.K FROM STATION.tbA a JOIN u ON 1=1)"},
        {"trigger on update", "CREATE TRIGGER STATION..trg AFTER UPDATE ON STATION..tbX BEGIN SELECT 1; END",
         "CREATE TRIGGER IF NOT EXISTS STATION.trg AFTER UPDATE ON STATION.tbX BEGIN SELECT 1; END"},
        {"numbers added", "SELECT a + 1, b+c, '+' FROM t WHERE d = ? + 1", "SELECT a + 1, b+c, '+' FROM t WHERE d = ? + 1"},
        {"quoted names that are no database", "SELECT [Code].x FROM t [Code]", "SELECT \"Code\".x FROM t \"Code\""},
        {"DB..[object]", "SELECT * FROM STATION..[tbNote]", "SELECT * FROM STATION.\"tbNote\""},
        {"TOP in a subquery beside a UNION",
         "SELECT a FROM (SELECT TOP 1 a FROM t ORDER BY a) x UNION SELECT b FROM u",
         "SELECT a FROM (SELECT a FROM t ORDER BY a LIMIT 1) x UNION SELECT b FROM u"},
        {"UNION without TOP", "SELECT a FROM t UNION ALL SELECT b FROM u", "SELECT a FROM t UNION ALL SELECT b FROM u"},
    };
    for (const Rewrite &r : allowed)
        EXPECT_EQ(collapsed(dialect::translateToSqlite(QString::fromUtf8(r.tsql))).toStdString(),
                  collapsed(QString::fromUtf8(r.sqlite)).toStdString())
            << r.rule;
}

// With a default database set, unqualified names in CREATE statements are placed in it, so a
// schema script need not repeat the database on each object.
TEST(Dialect, DefaultDatabaseQualifiesSchemaNames)
{
    dialect::TranslateOptions options;
    options.defaultDatabase = QStringLiteral("STATION");
    EXPECT_EQ(collapsed(dialect::translateToSqlite(QStringLiteral("CREATE TABLE tbX (a TEXT)"), options)),
              QStringLiteral("CREATE TABLE IF NOT EXISTS STATION.tbX (a TEXT)"));
    // In SQLite the database qualifies the index name and the table after ON must stay bare, so
    // the default goes to ix and not to tbX.
    EXPECT_EQ(collapsed(dialect::translateToSqlite(QStringLiteral("CREATE INDEX ix ON tbX(a)"), options)),
              QStringLiteral("CREATE INDEX IF NOT EXISTS STATION.ix ON tbX(a)"));
    // Written qualified: the database named in the statement wins.
    EXPECT_EQ(collapsed(dialect::translateToSqlite(QStringLiteral("CREATE INDEX ix ON BILLING..tbX(a)"), options)),
              QStringLiteral("CREATE INDEX IF NOT EXISTS BILLING.ix ON tbX(a)"));
}

// A semicolon ends a statement only outside literals, comments and trigger bodies. The script
// holds one of each kind, an empty statement, and a last statement without a semicolon.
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
    // Four parts: INSERT, UPDATE, the trigger and SELECT; the lone semicolon yields none. The
    // count also guards the trigger body: if the END of CASE were taken for the end of the
    // trigger, "DELETE FROM v" and "END" would split off and make six. It is an ASSERT because the
    // indexing below needs all four.
    ASSERT_EQ(parts.size(), 4);
    // Exact equality shows that the terminating semicolon is dropped while the one inside the
    // literal stays.
    EXPECT_EQ(parts[0], QStringLiteral("INSERT INTO t VALUES ('a;b')"));
    // Only the end is compared, which leaves open whether the comment line before UPDATE is kept
    // in the part. The comment inside the statement must be kept, semicolon included.
    EXPECT_TRUE(parts[1].endsWith(QStringLiteral("UPDATE t SET a = 'x' /* ; */ WHERE b = ?")));
    EXPECT_TRUE(parts[2].contains(QStringLiteral("CREATE TRIGGER")));
    // Ends at the trigger's own END, without the semicolon that followed it.
    EXPECT_TRUE(parts[2].endsWith(QStringLiteral("END")));
    // The end of the script closes the last statement just as a semicolon would.
    EXPECT_EQ(parts[3], QStringLiteral("SELECT 1"));
}

} // namespace
