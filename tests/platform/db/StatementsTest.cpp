// How the connection runs statements: prepared once and kept, finished before
// anything else needs the database, read-only procedures without the write
// lock, NULLs bound with their type on SQL Server, and the plan checks.

#include "TestDb.h"

#include "platform/db/Binding.h"
#include "platform/db/ProcedureScript.h"
#include "platform/db/QueryPlan.h"

#include <QElapsedTimer>

using namespace db;

namespace {

class Statements : public dbtest::EmbeddedTest {
protected:
    void addNotes(std::initializer_list<const char *> codes)
    {
        for (const char *code : codes)
            conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES (?)"), {QString::fromUtf8(code)});
    }
};

// A statement kept from an earlier run holds no lock: another station writes
// and commits right after it was read, and this one commits after reading.
TEST_F(Statements, AKeptStatementHoldsNoLockOnceRead)
{
    addNotes({"a", "b", "c"});
    auto other = open();
    other->setCommandTimeout(1);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(conn->query(QStringLiteral("SELECT Code FROM STATION..tbNote ORDER BY Code")).rowCount(), 3 + round);
        Transaction t(*other);
        other->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES (?)"), {QStringLiteral("n%1").arg(round)});
        EXPECT_NO_THROW(t.commit()) << "round " << round;
    }
    Transaction mine(*conn);
    EXPECT_EQ(conn->query(QStringLiteral("SELECT Code FROM STATION..tbNote ORDER BY Code")).rowCount(), 6);
    conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('mine')"));
    EXPECT_NO_THROW(mine.commit());
}

// Another station adds a column: the kept `SELECT *` returns it, by its name.
TEST_F(Statements, AKeptStatementFollowsAChangedTable)
{
    addNotes({"a"});
    const QString all = QStringLiteral("SELECT * FROM STATION..tbNote");
    EXPECT_FALSE(conn->query(all).hasField(QStringLiteral("Extra")));
    open()->execute(QStringLiteral("ALTER TABLE STATION.tbNote ADD COLUMN Extra TEXT DEFAULT 'x'"));
    const Recordset rs = conn->query(all);
    ASSERT_TRUE(rs.hasField(QStringLiteral("Extra")));
    EXPECT_EQ(rs.text(QStringLiteral("Extra")), QStringLiteral("x"));
    EXPECT_EQ(rs.text(QStringLiteral("Code")), QStringLiteral("a"));
}

TEST_F(Statements, MisusesFailAsErrorsAndLeaveTheStatementUsable)
{
    const QString byCode = QStringLiteral("SELECT Code FROM STATION..tbNote WHERE Code = ?");
    EXPECT_THROW(conn->query(byCode), DbError) << "a ? without a value";
    EXPECT_THROW(conn->query(byCode, {1, 2}), DbError) << "a value without a ?";
    EXPECT_THROW(conn->query(QStringLiteral("SELECT 1; SELECT 2")), DbError) << "two statements at a time";
    addNotes({"a"});
    EXPECT_EQ(conn->query(byCode, {QStringLiteral("A")}).rowCount(), 1);
    addNotes({"b"});
    EXPECT_THROW(conn->execute(QStringLiteral("UPDATE STATION..tbNote SET Code = ? WHERE Code = ?"),
                               {QStringLiteral("a"), QStringLiteral("b")}),
                 DbError) << "unique code";
    EXPECT_EQ(conn->execute(QStringLiteral("UPDATE STATION..tbNote SET Code = ? WHERE Code = ?"),
                            {QStringLiteral("c"), QStringLiteral("b")}),
              1);
}

// While another station saves, a procedure that only reads runs at once; one
// that writes waits for the lock (and gives up after the command time-out).
TEST_F(Statements, OnlyProceduresThatWriteTakeTheWriteLock)
{
    addNotes({"a", "b"});
    auto other = open();
    Transaction saving(*other);
    other->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('pending')"));

    conn->setCommandTimeout(1);
    QElapsedTimer clock;
    clock.start();
    const Recordset rs = conn->call(QStringLiteral("STATION..sp_CountNotes"), {QStringLiteral("b")});
    EXPECT_LT(clock.elapsed(), 500);
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.number(QStringLiteral("Notes")), 2) << "the committed state";
    EXPECT_FALSE(conn->inTransaction());

    try {
        conn->call(QStringLiteral("STATION..sp_AddNote"), {QStringLiteral("c"), QStringLiteral("body"), 1});
        ADD_FAILURE() << "wrote while another station held the lock";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Busy) << e.what();
    }
    saving.commit();
    EXPECT_EQ(conn->call(QStringLiteral("STATION..sp_AddNote"), {QStringLiteral("c"), QStringLiteral("body"), 1}).rowCount(), 1);
    EXPECT_EQ(conn->call(QStringLiteral("STATION..sp_CountNotes"), {QStringLiteral("c")}).number(QStringLiteral("Notes")), 4);
}

TEST(ProcedureScriptWrites, OnlyScriptsWithAStatementThatChangesDataWrite)
{
    struct Case {
        const char *script;
        bool writes;
    };
    const Case cases[] = {
        {"-- params: @A\n-- a comment\nSELECT 1 AS X WHERE 'INSERT' = @A;\nSELECT 2 AS Y", false},
        {"-- params:\nWITH n AS (SELECT Code FROM STATION..tbNote) SELECT COUNT(*) FROM n", false},
        {"-- params: @A\nSELECT 1 AS X;\nUPDATE STATION..tbNote SET Body = @A", true},
        {"-- params: @A\nINSERT INTO STATION..tbNote (Code) SELECT @A", true},
        {"-- params:\nDELETE FROM STATION..tbNote", true},
        {"-- params:\nSELECT Code INTO #copy FROM STATION..tbNote", true},
        {"-- params:\nWITH n AS (SELECT 1 AS Code) INSERT INTO STATION..tbNote (Code) SELECT Code FROM n", true},
        {"-- params:\nEXEC STATION..sp_Other", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProcedureScript::parse(QString::fromUtf8(c.script)).writes, c.writes) << c.script;
}

// The ODBC driver sends an untyped NULL as binary data, which SQL Server
// refuses for a date or a number: a NULL goes typed where the type is known,
// else as text.
TEST(Binding, NullsKeepTheirTypeOnSqlServer)
{
    struct Case {
        const char *label;
        QVariant value;
        int serverType;   // the type of the NULL bound on SQL Server
    };
    const Case cases[] = {
        {"untyped", QVariant(), QMetaType::QString},
        {"invalid date and time", QDateTime(), QMetaType::QDateTime},
        {"invalid date", QDate(), QMetaType::QDate},
        {"invalid time", QTime(), QMetaType::QTime},
        {"null number", QVariant(QMetaType::fromType<int>()), QMetaType::Int},
        {"null decimal", QVariant(QMetaType::fromType<double>()), QMetaType::Double},
    };
    for (const Case &c : cases) {
        const QVariant server = binding::bindable(c.value, Dialect::SqlServer);
        EXPECT_TRUE(server.isValid() && server.isNull()) << c.label;
        EXPECT_EQ(server.typeId(), c.serverType) << c.label;
        EXPECT_FALSE(binding::bindable(c.value, Dialect::Embedded).isValid()) << c.label << ": plain NULL embedded";
    }
    // Values are not NULLs: an empty text stays text, a date goes typed to the server.
    EXPECT_EQ(binding::bindable(QString(), Dialect::SqlServer), QVariant(QStringLiteral("")));
    const QDateTime stamp(QDate(2024, 2, 29), QTime(23, 5, 1));
    EXPECT_EQ(binding::bindable(stamp, Dialect::SqlServer), QVariant(stamp));
    EXPECT_EQ(binding::bindable(stamp, Dialect::Embedded), QVariant(QStringLiteral("2024-02-29 23:05:01")));
    EXPECT_EQ(binding::bindable(true, Dialect::SqlServer), QVariant(1));
}

class PlanChecks : public dbtest::EmbeddedTest {};

TEST_F(PlanChecks, AWholeHistoryTableReadIsFoundAndAnIndexedReadIsNot)
{
    conn->execute(QStringLiteral("CREATE INDEX STATION.ix_tbNote_Open ON tbNote(Code) WHERE Body IS NULL"));
    struct Case {
        const char *sql;
        bool scans;
    };
    const Case cases[] = {
        {"SELECT Code FROM STATION..tbNote WHERE Body = ?", true},
        {"SELECT n.Code FROM STATION..tbNote AS n WHERE n.Amount > ?", true},
        {"SELECT n.Code FROM STATION..tbNote n WHERE n.Code = ?", false},
        {"SELECT Code FROM STATION..tbNote WHERE Body IS NULL AND Amount = ?", false},   // the partial index
        {"SELECT COUNT(*) FROM (SELECT Code FROM STATION..tbNote WHERE Code = ?) AS s", false},
        {"UPDATE STATION..tbNote SET Body = 'x' WHERE NoteID > ?", false},
        {"DELETE FROM STATION..tbNote WHERE Body LIKE ?", true},
        {"SELECT p.IDNum FROM PATIENT_DATA..tbPatient p JOIN STATION..tbNote n ON n.Code = p.LastName WHERE p.IDNum = ?",
         false},
    };
    for (const Case &c : cases) {
        const plans::Check check = plans::check(*conn, QString::fromUtf8(c.sql), {QStringLiteral("x")});
        EXPECT_TRUE(check.explained) << c.sql;
        EXPECT_EQ(!check.historyScans.isEmpty(), c.scans) << c.sql << "\n  " << check.plan.join("\n  ").toStdString();
    }
    EXPECT_FALSE(plans::check(*conn, QStringLiteral("BEGIN")).explained);
    EXPECT_TRUE(plans::growsWithHistory(QStringLiteral("PATIENT_DATA"), QStringLiteral("tbPatient")));
    EXPECT_FALSE(plans::growsWithHistory(QStringLiteral("BUILD_FILE"), QStringLiteral("tbCoRoom")));
    EXPECT_FALSE(plans::growsWithHistory(QStringLiteral("station"), QStringLiteral("TBNURSING_SETTINGS")));
}

} // namespace
