// The ODBC path of the data layer, against the SQLite ODBC driver when it is
// installed (no SQL Server runs here): connecting, bound values of every
// kind, transactions, savepoints, rollbacks and the statements' time-out.

#include "TestDb.h"

#include <QSqlDatabase>

using namespace db;

namespace {

// Returns the first driver library that exists, or an empty string, which makes the tests skip.
// Directories under /usr/lib are put in front of the two fixed paths, so a library in an
// architecture directory wins.
QString sqliteOdbcDriver()
{
    QStringList candidates = {QStringLiteral("/usr/lib/odbc/libsqlite3odbc.so"),
                              QStringLiteral("/usr/local/lib/libsqlite3odbc.so")};
    const QDir lib(QStringLiteral("/usr/lib"));
    for (const QString &arch : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        candidates.prepend(lib.filePath(arch + QStringLiteral("/odbc/libsqlite3odbc.so")));
    for (const QString &path : candidates)
        if (QFileInfo::exists(path))
            return path;
    return {};
}

class OdbcPath : public ::testing::Test {
protected:
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so conn is set whenever
    // a test uses it. The driver and the file must be known before open(), which builds its
    // connection string from both.
    void SetUp() override
    {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            GTEST_SKIP() << "no Qt ODBC driver plugin";
        driver = sqliteOdbcDriver();
        if (driver.isEmpty())
            GTEST_SKIP() << "no SQLite ODBC driver (Debian package libsqliteodbc)";
        file = dir.filePath(QStringLiteral("odbc.db"));
        conn = open();
        conn->execute(QStringLiteral(
            "CREATE TABLE tbValue (Code VARCHAR(20) PRIMARY KEY, Body VARCHAR(200), Count INTEGER, Big BIGINT, "
            "Amount DECIMAL(12,2), Ratio FLOAT, Stamp TIMESTAMP, Day DATE, Flag INTEGER)"));
    }

    // Each call makes a separate connection to the same file, which lets a test look at committed
    // data from outside conn.
    std::unique_ptr<Connection> open() const
    {
        return Connection::openOdbc(QStringLiteral("DRIVER=%1;Database=%2").arg(driver, file));
    }

    // The condition goes into the SQL as text, so values belong in params, one for each ? in it.
    int rows(const QString &where = QStringLiteral("1 = 1"), const QVariantList &params = {})
    {
        return int(conn->query(QStringLiteral("SELECT COUNT(*) FROM tbValue WHERE ") + where, params).number(0));
    }

    // Leaves every column but Code NULL. Code is the primary key, so inserting the same code twice
    // throws.
    void insert(const QString &code) { conn->execute(QStringLiteral("INSERT INTO tbValue (Code) VALUES (?)"), {code}); }

    // Members are destroyed in reverse order: conn closes the database before dir removes the
    // directory that holds it.
    QTemporaryDir dir;
    QString driver;
    QString file;
    std::unique_ptr<Connection> conn;
};

TEST_F(OdbcPath, ConnectsAndBindsEveryKindOfValue)
{
    // ODBC is taken to mean SQL Server, although SQLite answers here. Statements are sent
    // untranslated, so those run in these tests must be SQL that SQLite accepts as written.
    EXPECT_EQ(conn->dialect(), Dialect::SqlServer);
    EXPECT_EQ(conn->databaseName(), file);
    const QString tsql = QStringLiteral("SELECT TOP 1 Code FROM STATION..tbValue WITH (NOLOCK)");
    EXPECT_EQ(conn->translate(tsql), tsql) << "nothing of the embedded dialect runs on the ODBC path";

    // Holds a quote, a second statement, a comment mark and both kinds of parameter marker. It can
    // come back unchanged only if it travels as a bound value.
    const QString nasty = QStringLiteral("Niño's note; DROP TABLE tbValue;-- ? @Code");
    const QDateTime stamp(QDate(2023, 1, 5), QTime(14, 3, 9));
    const QString insert = QStringLiteral(
        "INSERT INTO tbValue (Code, Body, Count, Big, Amount, Ratio, Stamp, Day, Flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // 1 << 40 needs more than 32 bits, so a value cut to int on the way would show. Amount is
    // bound as text and read back as a number.
    EXPECT_EQ(conn->execute(insert, {QStringLiteral("full"), nasty, 42, qint64(1) << 40, QStringLiteral("1234.56"), 0.125,
                                     stamp, QDate(2023, 1, 6), true}),
              1);
    EXPECT_EQ(conn->execute(insert, {QStringLiteral("nulls"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                                     QVariant(), QVariant(), QVariant()}),
              1);
    // A null QString and an invalid date look alike in C++ but are stored differently: the first
    // as empty text, the second as NULL.
    EXPECT_EQ(conn->execute(insert, {QStringLiteral("empty"), QString(), 0, 0, 0, 0.0, QDateTime(), QDate(), false}), 1);

    Recordset rs = conn->query(QStringLiteral("SELECT * FROM tbValue WHERE Code = ?"), {QStringLiteral("full")});
    ASSERT_EQ(rs.rowCount(), 1);
    // The lower-case name finds the column Body, so field names are matched without regard to
    // case.
    EXPECT_EQ(rs.text(QStringLiteral("body")), nasty);
    EXPECT_EQ(rs.number(QStringLiteral("Count")), 42);
    EXPECT_EQ(rs.value(QStringLiteral("Big")).toLongLong(), qint64(1) << 40);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Amount")), 1234.56);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Ratio")), 0.125);
    EXPECT_EQ(rs.dateTime(QStringLiteral("Stamp")), stamp);
    EXPECT_EQ(rs.dateTime(QStringLiteral("Day")).date(), QDate(2023, 1, 6));
    EXPECT_TRUE(rs.flag(QStringLiteral("Flag")));

    rs = conn->query(QStringLiteral("SELECT * FROM tbValue WHERE Code = ?"), {QStringLiteral("nulls")});
    ASSERT_EQ(rs.rowCount(), 1);
    for (const char *field : {"Body", "Count", "Big", "Amount", "Ratio", "Stamp", "Day", "Flag"})
        EXPECT_TRUE(rs.isNull(QString::fromLatin1(field))) << field;

    rs = conn->query(QStringLiteral("SELECT Body, Stamp, Flag FROM tbValue WHERE Code = ?"), {QStringLiteral("empty")});
    EXPECT_FALSE(rs.isNull(QStringLiteral("Body"))) << "a null QString is empty text";
    EXPECT_TRUE(rs.isNull(QStringLiteral("Stamp"))) << "an invalid date is NULL";
    EXPECT_FALSE(rs.flag(QStringLiteral("Flag")));

    // Bound values in conditions.
    EXPECT_EQ(rows(QStringLiteral("Body = ?"), {nasty}), 1);
    EXPECT_EQ(rows(QStringLiteral("Stamp = ?"), {stamp}), 1);
    // Only the row "nulls" counts; a second one would mean that the empty text of "empty" had been
    // stored as NULL.
    EXPECT_EQ(rows(QStringLiteral("Body IS NULL")), 1);
}

TEST_F(OdbcPath, TransactionsSavepointsAndRollbacks)
{
    {
        Transaction t(*conn);
        insert(QStringLiteral("rolled back"));
        // The row is visible on its own connection before the rollback, so the later count of 0
        // shows an undo and not a failed insert.
        EXPECT_EQ(rows(), 1);
        t.rollback();
    }
    {
        Transaction t(*conn);   // never committed: undone when it goes out of scope
        insert(QStringLiteral("abandoned"));
    }
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(conn->inTransaction());

    // A Transaction begun while another is open undoes only its own work: rolling back the first
    // inner one removes "inner" and leaves "outer" in place for the commit below.
    Transaction outer(*conn);
    insert(QStringLiteral("outer"));
    {
        Transaction inner(*conn);
        insert(QStringLiteral("inner"));
        inner.rollback();
    }
    {
        Transaction inner(*conn);
        insert(QStringLiteral("kept"));
        inner.commit();
    }
    // The code "outer" already exists, so the primary key rejects it. The commit that follows must
    // still save the earlier rows.
    EXPECT_THROW(insert(QStringLiteral("outer")), DbError);   // a failing statement leaves the transaction usable
    outer.commit();
    EXPECT_FALSE(conn->inTransaction());

    auto other = open();   // another connection sees what was committed
    Recordset rs = other->query(QStringLiteral("SELECT Code FROM tbValue ORDER BY Code"));
    // Of the five codes inserted, only "kept" and "outer" remain, the two whose transactions were
    // committed.
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.textAt(0, QStringLiteral("Code")), QStringLiteral("kept"));
    EXPECT_EQ(rs.textAt(1, QStringLiteral("Code")), QStringLiteral("outer"));
    // execute returns the number of rows changed: neither code is "none", so both count.
    EXPECT_EQ(other->execute(QStringLiteral("UPDATE tbValue SET Count = ? WHERE Code <> ?"), {1, QStringLiteral("none")}), 2);
    // A failing query must throw, or the caller would take the error for an empty result.
    EXPECT_THROW(other->query(QStringLiteral("SELECT * FROM tbMissing WHERE a = ?"), {1}), DbError);
}

} // namespace
