/*
 * Sends SQL Server style statements, procedure calls and scripts through a connection to a folder
 * of SQLite files, and checks the rows, counts and errors that come back. The tests work on the
 * fixture's open connection; those about reopening drop it and open the same folder again, and
 * those about a second station open another one beside it. Scripts are read when a folder is
 * opened, so a test that adds one must write it before opening. One test at the end needs no
 * folder and tries the ODBC way in instead.
 */
#include "TestDb.h"

#include <QSqlDatabase>

using namespace db;

namespace {

// The exact row counts in the tests hold only because tbNote and tbPatient start out empty for
// each of them.
class Embedded : public dbtest::EmbeddedTest {};

TEST_F(Embedded, AttachesTheTenHospitalDatabases)
{
    Recordset rs = conn->query(QStringLiteral("PRAGMA database_list"));
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << rs.text(QStringLiteral("name"));
    // Each database must be attached under its own name, since statements address it as
    // STATION..table, and must live in a file of its own in the data folder.
    for (const QString &database : hospitalDatabases()) {
        EXPECT_TRUE(names.contains(database)) << database.toStdString();
        EXPECT_TRUE(QFileInfo::exists(QDir(dataFolder()).filePath(database + QStringLiteral(".db"))));
    }
    EXPECT_EQ(conn->dialect(), Dialect::Embedded);
    EXPECT_EQ(conn->connectionString(), dataFolder());
    // With a rollback journal, a commit that spans several attached files is atomic as a whole. In
    // WAL mode a crash halfway could leave one database changed and another not.
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA STATION.journal_mode")).toString().toLower(), QStringLiteral("delete"));
}

TEST_F(Embedded, ReopeningKeepsRowsAndAddsNewTables)
{
    // The 7 marks the row as changed in use: a schema script that ran again would add a second row
    // or put its own value back.
    conn->execute(QStringLiteral("UPDATE STATION..tbCounter SET Value = 7"));
    conn.reset();
    // The table, its index and its row come in one script, to show that an existing file takes up
    // the first two and not the row.
    dbtest::writeFile(scripts("schema/STATION/02-later.sql"),
                      QStringLiteral("CREATE TABLE STATION..tbLater (a TEXT COLLATE CI);\n"
                                     "CREATE INDEX ix_tbLater_a ON STATION..tbLater(a);\n"
                                     "INSERT INTO STATION..tbLater (a) VALUES ('only in new files');\n"));
    conn = open();
    // The schema's own rows are not inserted again into an existing file.
    EXPECT_EQ(count(QStringLiteral("STATION..tbCounter")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Value FROM STATION..tbCounter")).toInt(), 7);
    // The table is there, or the count would throw, but the script's INSERT was not run because
    // STATION already had its file.
    EXPECT_EQ(count(QStringLiteral("STATION..tbLater")), 0);
}

TEST_F(Embedded, ColumnsAddedByAnotherScriptAppearOnceInOldAndNewFolders)
{
    // SQLite's ADD COLUMN has no "if not exists" and fails on a column that is already there, so
    // opening a folder twice with this script works only if the second run leaves the statement
    // out.
    dbtest::writeFile(scripts("schema/PATIENT_DATA/02-more.sql"),
                      QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN Ward TEXT COLLATE CI;\n"));
    conn.reset();
    conn = open();   // an existing folder gets the column
    conn->execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, Ward) VALUES ('1', 'DR ')"));
    conn.reset();
    conn = open();   // and opening again does not add it twice
    // 'DR ' is found as 'dr' because the CI collation, which ignores case and trailing blanks,
    // came along with the added column.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient WHERE Ward = 'dr'")).toInt(), 1);
}

TEST_F(Embedded, ValuesGoInBoundAndComeBackUnchanged)
{
    // A quote, a semicolon, a comment mark, a question mark and a parameter name: each would
    // change the statement if the text were pasted into it or rewritten along with it.
    const QString nasty = QStringLiteral("O'Brien'); DROP TABLE STATION..tbNote;-- ? @Code");
    conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code, Body) VALUES (?, ?)"), {QStringLiteral("N1"), nasty});
    EXPECT_EQ(scalar(QStringLiteral("SELECT Body FROM STATION..tbNote WHERE Code = ?"), {QStringLiteral("N1")}).toString(), nasty);
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote WHERE Body = ?"), {nasty}), 1);
}

TEST_F(Embedded, BindsEachKindOfValue)
{
    // The three rows put a different type into Body, NoteDate and Amount each time; NoteID numbers
    // them in the order of insertion, which the query below relies on.
    const QString insert = QStringLiteral("INSERT INTO STATION..tbNote (Code, Body, NoteDate, Amount) VALUES (?, ?, ?, ?)");
    conn->execute(insert, {QStringLiteral("date"), QVariant(), QDate(2023, 1, 5), 12.5});
    conn->execute(insert, {QStringLiteral("datetime"), QString(), QDateTime(QDate(2023, 1, 5), QTime(14, 3, 9, 120)), 3});
    conn->execute(insert, {QStringLiteral("time"), true, QTime(10, 0), qint64(1) << 40});

    Recordset rs = conn->query(QStringLiteral("SELECT Code, Body, NoteDate, Amount FROM STATION..tbNote ORDER BY NoteID"));
    ASSERT_EQ(rs.rowCount(), 3);
    EXPECT_TRUE(rs.isNull(QStringLiteral("Body")));                        // null QVariant → NULL
    // A date alone is stored with midnight, so it has the same form as a date with a time and the
    // two sort correctly as text. Milliseconds are written when there are some, as in the second
    // row.
    EXPECT_EQ(rs.text(QStringLiteral("NoteDate")), QStringLiteral("2023-01-05 00:00:00"));
    EXPECT_EQ(rs.dateTime(QStringLiteral("NoteDate")), QDateTime(QDate(2023, 1, 5), QTime(0, 0)));
    EXPECT_EQ(rs.number(QStringLiteral("Amount")), 12.5);
    rs.moveNext();
    EXPECT_FALSE(rs.isNull(QStringLiteral("Body")));                       // a null QString is empty text
    EXPECT_EQ(rs.text(QStringLiteral("Body")), QString());
    EXPECT_EQ(rs.text(QStringLiteral("NoteDate")), QStringLiteral("2023-01-05 14:03:09.120"));
    EXPECT_EQ(rs.dateTime(QStringLiteral("NoteDate")), QDateTime(QDate(2023, 1, 5), QTime(14, 3, 9, 120)));
    rs.moveNext();
    EXPECT_EQ(rs.text(QStringLiteral("Body")), QStringLiteral("1"));       // bool → 1
    // A time alone gets SQL Server's base date, 1 January 1900. That also keeps this row out of
    // the range of 5 January counted below, which finds 2 of the 3.
    EXPECT_EQ(rs.text(QStringLiteral("NoteDate")), QStringLiteral("1900-01-01 10:00:00"));
    // 2 to the 40th is 1099511627776, too large for 32 bits but still exact in a double, so a
    // value cut short on the way would show.
    EXPECT_EQ(rs.number(QStringLiteral("Amount")), double(qint64(1) << 40));

    // Dates compare as dates, whether bound as QDate or QDateTime.
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote WHERE NoteDate >= ? AND NoteDate < ?"),
                    {QDate(2023, 1, 5), QDateTime(QDate(2023, 1, 6), QTime(0, 0))}), 2);
    // Equality holds down to the millisecond, since the value looked for is written in the same
    // form as the one stored.
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote WHERE NoteDate = ?"),
                    {QDateTime(QDate(2023, 1, 5), QTime(14, 3, 9, 120))}), 1);
}

TEST_F(Embedded, ExecuteCountsRowsAndIdentityIsTheNewRow)
{
    for (const char *code : {"a", "b", "c"})
        conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES (?)"), {QString::fromLatin1(code)});
    EXPECT_EQ(scalar(QStringLiteral("SELECT @@IDENTITY")).toInt(),
              scalar(QStringLiteral("SELECT MAX(NoteID) FROM STATION..tbNote")).toInt());
    // The comparison ignores case, so 'A' excludes the row 'a' and two rows change; a
    // case-sensitive one would change all three.
    EXPECT_EQ(conn->execute(QStringLiteral("UPDATE STATION..tbNote SET Amount = 1 WHERE Code <> ?"), {QStringLiteral("A")}), 2);
    // DELETE without FROM is SQL Server's form, which SQLite does not accept as it stands.
    // Matching no row is a count of 0 and no error.
    EXPECT_EQ(conn->execute(QStringLiteral("DELETE STATION..tbNote WHERE Code = ?"), {QStringLiteral("zzz")}), 0);

    // TOP and WITH (NOLOCK) are not SQLite's either. In descending order the two rows kept are c
    // and b.
    Recordset top = conn->query(QStringLiteral("SELECT TOP 2 Code FROM STATION..tbNote WITH (NOLOCK) ORDER BY Code DESC"));
    ASSERT_EQ(top.rowCount(), 2);
    // Columns are found by name without regard to case: the statement says Code.
    EXPECT_EQ(top.textAt(0, QStringLiteral("code")), QStringLiteral("c"));
}

TEST_F(Embedded, RowsReadComeBackAsTheDriverGivesThem)
{
    // Each kind of value SQLite stores, read as a value, as text and as a number.
    const QString everyKind = QStringLiteral(
        "SELECT 7 AS Whole, 2.5 AS Part, 'Niño ' AS Name, '' AS Blank, NULL AS Absent, "
        "X'00FF' AS Bytes, X'' AS NoBytes, '2023-01-05 14:03:09' AS Seen, ' 12.5 ' AS Typed, "
        "'STO. NIÑO DE CEBÚ, MA. ' AS Place");
    Recordset rs = conn->query(everyKind);
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("whole")), QVariant(qlonglong(7)));
    EXPECT_EQ(rs.value(QStringLiteral("Part")), QVariant(2.5));
    EXPECT_EQ(rs.value(QStringLiteral("Name")), QVariant(QStringLiteral("Niño ")));
    EXPECT_EQ(rs.text(QStringLiteral("Place")), QStringLiteral("STO. NIÑO DE CEBÚ, MA. "));
    // Empty text and NULL must stay apart: '' comes back as a string that is not null, NULL as an
    // invalid QVariant, although text() gives an empty string for both.
    EXPECT_EQ(rs.value(QStringLiteral("Blank")).typeId(), QMetaType::QString);
    EXPECT_FALSE(rs.value(QStringLiteral("Blank")).toString().isNull());
    EXPECT_FALSE(rs.value(QStringLiteral("Absent")).isValid());
    // The length is given because the first byte is zero and would end the literal if it were read
    // as a C string.
    EXPECT_EQ(rs.value(QStringLiteral("Bytes")), QVariant(QByteArray("\x00\xff", 2)));
    EXPECT_EQ(rs.value(QStringLiteral("NoBytes")), QVariant(QByteArray()));
    EXPECT_EQ(rs.text(QStringLiteral("Whole")), QStringLiteral("7"));
    EXPECT_EQ(rs.text(QStringLiteral("Part")), QStringLiteral("2.5"));
    EXPECT_EQ(rs.text(QStringLiteral("Absent")), QString());
    // Text is read as a number with the blanks around it ignored; text that is no number, such as
    // the name below, gives 0 and no error.
    EXPECT_EQ(rs.number(QStringLiteral("Typed")), 12.5);
    EXPECT_EQ(rs.number(QStringLiteral("Name")), 0);
    EXPECT_EQ(rs.number(QStringLiteral("Part")), 2.5);
    EXPECT_EQ(rs.dateTime(QStringLiteral("Seen")), QDateTime(QDate(2023, 1, 5), QTime(14, 3, 9)));
    // A number is not taken for a date: the result is an invalid QDateTime, which callers can test
    // for.
    EXPECT_FALSE(rs.dateTime(QStringLiteral("Whole")).isValid());
    EXPECT_TRUE(rs.flag(QStringLiteral("Whole")));

    // The same values handed in as values read the same, cell by cell and as rows.
    const Recordset given(rs.fieldNames(), rs.rows());
    // Columns go by position for the value and by name for the rest, so both ways of reaching a
    // cell are compared.
    for (int c = 0; c < rs.fieldCount(); ++c) {
        EXPECT_EQ(rs.valueAt(0, c), given.valueAt(0, c)) << c;
        EXPECT_EQ(rs.textAt(0, rs.fieldName(c)), given.textAt(0, given.fieldName(c))) << c;
        EXPECT_EQ(rs.numberAt(0, rs.fieldName(c)), given.numberAt(0, given.fieldName(c))) << c;
        EXPECT_EQ(rs.dateTimeAt(0, rs.fieldName(c)), given.dateTimeAt(0, given.fieldName(c))) << c;
    }
    EXPECT_EQ(given.rows(), rs.rows());

    // A statement that gave many rows gives few the next time, and a copy
    // keeps its rows after the original is gone.
    for (int i = 0; i < 300; ++i)
        conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code, Body, Amount) VALUES (?, ?, ?)"),
                      {QStringLiteral("C%1").arg(i), QStringLiteral("body %1").arg(i).repeated(10), i});
    const QString notes = QStringLiteral("SELECT Code, Body, Amount FROM STATION..tbNote WHERE Amount >= ? ORDER BY Amount");
    // The amounts run from 0 to 299, so a limit of 0 gives 300 rows and 298 gives two. The same
    // statement text is used both times, so rows left over from the first run would show in the
    // second.
    EXPECT_EQ(conn->query(notes, {0}).rowCount(), 300);
    Recordset copy;
    {
        // The inner scope destroys the original before the copy is read, so a copy that merely
        // pointed into it would fail here.
        const Recordset few = conn->query(notes, {298});
        copy = few;
    }
    ASSERT_EQ(copy.rowCount(), 2);
    EXPECT_EQ(copy.textAt(1, QStringLiteral("Body")), QStringLiteral("body 299").repeated(10));
    EXPECT_EQ(copy.numberAt(0, QStringLiteral("Amount")), 298);
    // The copy has a current row of its own: it starts at C298 and one step leads to C299.
    copy.moveNext();
    EXPECT_EQ(copy.text(QStringLiteral("code")), QStringLiteral("C299"));
}

TEST_F(Embedded, FailuresThrowWithTheDriversTextAndTheStatement)
{
    try {
        conn->query(QStringLiteral("SELECT * FROM STATION..tbMissing WHERE a = ?"), {1});
        // Without this line a query that did not throw would pass the test unnoticed.
        FAIL() << "no error";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("no such table"))) << e.what();
        // The message names the table with one dot, as SQLite was given it, and not with the two
        // dots of the statement sent.
        EXPECT_TRUE(e.message().contains(QStringLiteral("STATION.tbMissing"))) << e.what();
    }
    // One placeholder and two values: a wrong number of values is an error, as is a second
    // statement in one query.
    EXPECT_THROW(conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES (?)"), {1, 2}), DbError);
    EXPECT_THROW(conn->query(QStringLiteral("SELECT 1; SELECT 2")), DbError);
}

TEST_F(Embedded, RolledBackTransactionAcrossDatabasesChangesNeither)
{
    {
        Transaction t(*conn);
        conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('x')"));
        conn->execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum) VALUES ('P1')"));
        // The connection sees its own uncommitted row, so the zeros after the rollback prove an
        // undo and not an insert that did nothing.
        EXPECT_EQ(count(QStringLiteral("PATIENT_DATA..tbPatient")), 1);
        t.rollback();
    }
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote")), 0);
    EXPECT_EQ(count(QStringLiteral("PATIENT_DATA..tbPatient")), 0);
    {
        Transaction t(*conn);   // not committed: undone when it goes out of scope
        conn->execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum) VALUES ('P1')"));
    }
    EXPECT_EQ(count(QStringLiteral("PATIENT_DATA..tbPatient")), 0);
    EXPECT_FALSE(conn->inTransaction());

    Transaction t(*conn);
    conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('x')"));
    conn->execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum) VALUES ('P1')"));
    t.commit();
    // Opened after the commit, so it can read the rows only from the files.
    auto other = open();   // another station sees both
    EXPECT_EQ(other->query(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNote")).number(0), 1);
    EXPECT_EQ(other->query(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient")).number(0), 1);
}

TEST_F(Embedded, InnerRollbackKeepsTheOuterWork)
{
    Transaction outer(*conn);
    conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('outer')"));
    {
        // A transaction begun inside another is a part of it: its rollback takes back 'inner'
        // alone, and 'outer' stays pending.
        Transaction inner(*conn);
        conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('inner')"));
        inner.rollback();
    }
    {
        Transaction inner(*conn);
        conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('kept')"));
        // An inner commit ends the inner part only. The connection is still in a transaction
        // afterwards, and 'kept' becomes final with the outer commit.
        inner.commit();
    }
    EXPECT_TRUE(conn->inTransaction());
    outer.commit();
    EXPECT_FALSE(conn->inTransaction());
    Recordset rs = conn->query(QStringLiteral("SELECT Code FROM STATION..tbNote ORDER BY NoteID"));
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.textAt(0, QStringLiteral("Code")), QStringLiteral("outer"));
    EXPECT_EQ(rs.textAt(1, QStringLiteral("Code")), QStringLiteral("kept"));
    // With no transaction open, commit() throws instead of passing silently, so a commit too many
    // is noticed.
    EXPECT_THROW(conn->commit(), DbError);
}

TEST_F(Embedded, ProcedureBindsItsParametersByName)
{
    Recordset rs = conn->call(QStringLiteral("STATION..sp_AddNote"), {QStringLiteral("P1"), QStringLiteral("it's"), 5});
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.fieldNames(), (QStringList{QStringLiteral("Code"), QStringLiteral("Body"), QStringLiteral("Amount"),
                                            QStringLiteral("AmountState")}));
    EXPECT_EQ(rs.text(QStringLiteral("Body")), QStringLiteral("it's"));
    // AmountState is worked out by the procedure from its third argument: "some" for the 5 given
    // here, "none" for the NULL of the next call.
    EXPECT_EQ(rs.text(QStringLiteral("AmountState")), QStringLiteral("some"));

    // Missing trailing arguments are NULL.
    rs = conn->call(QStringLiteral("Station.dbo.SP_ADDNOTE"), {QStringLiteral("P2")});
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_TRUE(rs.isNull(QStringLiteral("Body")));
    EXPECT_EQ(rs.text(QStringLiteral("AmountState")), QStringLiteral("none"));

    rs = conn->call(QStringLiteral("sp_AddNote"), {QStringLiteral("P3"), QString(), 1});   // found in any database
    EXPECT_EQ(rs.rowCount(), 1);

    EXPECT_THROW(conn->call(QStringLiteral("STATION..sp_AddNote"), {1, 2, 3, 4}), DbError);
    // A name with a database is looked up in that database alone, unlike the bare name above, so
    // STATION's procedure is not found under PATIENT_DATA.
    EXPECT_THROW(conn->call(QStringLiteral("PATIENT_DATA..sp_AddNote"), {1}), DbError);
    EXPECT_THROW(conn->call(QStringLiteral("STATION..sp_Nowhere")), DbError);
    // One row each for P1, P2 and P3; the refused calls added nothing.
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote")), 3);
}

TEST_F(Embedded, ProcedureReturnsTheRowsOfItsLastSelect)
{
    conn->execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, LastName) VALUES ('P1', 'Cruz')"));
    Recordset rs = conn->call(QStringLiteral("PATIENT_DATA..sp_SelectThenUpdate"), {QStringLiteral("p1")});
    ASSERT_EQ(rs.rowCount(), 1);
    // The rows are those of the moment of the SELECT: "Cruz", although the procedure's later
    // UPDATE has already made it "Seen" in the table when the call returns.
    EXPECT_EQ(rs.text(QStringLiteral("LastName")), QStringLiteral("Cruz"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LastName FROM PATIENT_DATA..tbPatient")).toString(), QStringLiteral("Seen"));

    // A procedure without a SELECT returns an empty recordset.
    rs = conn->call(QStringLiteral("sp_FailAfterInsert"), {});   // NULL codes do not collide
    EXPECT_EQ(rs.fieldCount(), 0);
    EXPECT_TRUE(rs.eof());
}

TEST_F(Embedded, FailingProcedureUndoesItsEarlierStatements)
{
    // The procedure's first insert of 'dup' succeeds and a later one collides with it, so a count
    // of 0 shows that the first was taken back.
    EXPECT_THROW(conn->call(QStringLiteral("STATION..sp_FailAfterInsert"), {QStringLiteral("dup")}), DbError);
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote")), 0);
    EXPECT_FALSE(conn->inTransaction());

    // Inside a caller's transaction only the procedure's own work is undone.
    Transaction t(*conn);
    conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('before')"));
    // The failure leaves the caller's transaction open and usable: the commit that follows still
    // saves 'before', the one row counted.
    EXPECT_THROW(conn->call(QStringLiteral("STATION..sp_FailAfterInsert"), {QStringLiteral("dup")}), DbError);
    t.commit();
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote")), 1);
}

TEST_F(Embedded, NativeProcedureWinsOverAScript)
{
    // The registration belongs to the class and not to a connection, so it would outlast this test
    // if it were not taken out again.
    Connection::registerNativeProcedure(QStringLiteral("STATION..sp_FailAfterInsert"),
                                        [](Connection &c, const QVariantList &args) {
                                            c.execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES (?)"), {args.value(0)});
                                            return Recordset({QStringLiteral("Echo")}, {{args.value(0)}});
                                        });
    Recordset rs = conn->call(QStringLiteral("Station..sp_failafterinsert"), {QStringLiteral("n1")});
    // Done before the ASSERT, which leaves the test at once when it fails and would leave the
    // native procedure in place for the tests after it.
    Connection::registerNativeProcedure(QStringLiteral("STATION..sp_FailAfterInsert"), nullptr);
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("echo")), QStringLiteral("n1"));
    // One row and no error: had the script run as well, its colliding insert would have thrown.
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote")), 1);
}

TEST_F(Embedded, ScriptRunsInOneTransaction)
{
    // The semicolon inside the quotes must not end the statement, and the comment line between the
    // two must not be run as one.
    conn->runScript(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('a;1');\n"
                                   "-- second\n"
                                   "INSERT INTO PATIENT_DATA..tbPatient (IDNum) VALUES ('P1');"));
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote WHERE Code = 'a;1'")), 1);
    // 'p1 ' equals the 'P1' already there, since the key ignores case and trailing blanks. The
    // second statement fails and takes 'b' with it, so the count stays at 1.
    EXPECT_THROW(conn->runScript(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('b');\n"
                                                "INSERT INTO PATIENT_DATA..tbPatient (IDNum) VALUES ('p1 ');")),
                 DbError);
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote")), 1);
}

TEST(Odbc, ABogusConnectionStringThrows)
{
    // Without the plugin the test could not tell a refused connection string from a missing
    // driver.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        GTEST_SKIP() << "no ODBC driver plugin";
    EXPECT_THROW(Connection::openOdbc(QStringLiteral("DRIVER={No Such Driver};SERVER=nowhere;DATABASE=STATION")), DbError);
}


TEST_F(Embedded, AnotherStationReadsWhileAWriteIsOpen)
{
    auto other = open();
    Transaction t(*conn);
    conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('pending')"));
    // The reader sees the last committed state, not the open work.
    EXPECT_EQ(other->query(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNote")).number(0), 0);
    t.commit();
    EXPECT_EQ(other->query(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNote")).number(0), 1);
}

// A change of a database shows in its mark on every connection, whoever made
// it; reads and changes of other databases leave it as it was.
TEST_F(Embedded, EveryCommitToADatabaseChangesItsMarkOnEveryConnection)
{
    auto other = open();
    // Gives back a function that runs the statement later, so building the table of cases changes
    // nothing. It keeps a pointer to the text, which is fine for string literals as they last as
    // long as the program.
    const auto run = [](Connection &c, const char *sql) { return [&c, sql] { c.execute(QString::fromLatin1(sql)); }; };
    struct Case {
        const char *label;
        std::function<void()> change;
        bool stationChanged;
    };
    // The cases run in this order and build on one another: the update needs the row 'A' inserted
    // before it, and the last case makes again the table the one before it dropped.
    const Case cases[] = {
        {"a read", [&] { count(QStringLiteral("STATION..tbNote")); }, false},
        {"another database's row", run(*conn, "INSERT INTO PATIENT_DATA..tbPatient (IDNum) VALUES ('P1')"), false},
        {"a row of this connection", run(*conn, "INSERT INTO STATION..tbNote (Code) VALUES ('A')"), true},
        {"a row of the other connection", run(*other, "UPDATE STATION..tbNote SET Body = 'b' WHERE Code = 'A'"), true},
        {"a transaction of this connection",
         [&] {
             // The transaction must end within the step, because a connection in a transaction
             // gives no mark to compare.
             Transaction t(*conn);
             conn->execute(QStringLiteral("DELETE FROM STATION..tbNote"));
             conn->execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum) VALUES ('P2')"));
             t.commit();
         },
         true},
        {"a table dropped by this connection", run(*conn, "DROP TABLE STATION..tbCounter"), true},
        {"a table made by the other connection", run(*other, "CREATE TABLE STATION..tbCounter (Name TEXT)"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Marks are taken afresh for each case and compared on the same connection, as two
        // connections do not share a mark for the same state.
        const std::optional<quint64> before[] = {conn->dataMark(QStringLiteral("STATION")),
                                                 other->dataMark(QStringLiteral("STATION"))};
        // Two missing marks would compare as equal and pass for "unchanged", so both must be there
        // first.
        ASSERT_TRUE(before[0] && before[1]);
        c.change();
        EXPECT_EQ(conn->dataMark(QStringLiteral("STATION")) != before[0], c.stationChanged);
        EXPECT_EQ(other->dataMark(QStringLiteral("STATION")) != before[1], c.stationChanged);
    }
}

TEST_F(Embedded, NoDataMarkInsideATransactionOrForAnUnknownDatabaseAndNoneSharedByTwoConnections)
{
    auto other = open();
    ASSERT_TRUE(conn->dataMark(QStringLiteral("STATION")));
    EXPECT_NE(conn->dataMark(QStringLiteral("STATION")), other->dataMark(QStringLiteral("STATION")));
    EXPECT_EQ(conn->dataMark(QStringLiteral("station")), conn->dataMark(QStringLiteral("STATION")));
    // SQLite's own name for its first database is not one of the hospital's, so it has no mark,
    // and neither has text that is no database name.
    EXPECT_FALSE(conn->dataMark(QStringLiteral("main")));
    EXPECT_FALSE(conn->dataMark(QStringLiteral("STATION; DROP TABLE x")));
    // From here on this variable hides the fixture's open(), so the second connection has to be
    // opened above.
    Transaction open(*conn);
    EXPECT_FALSE(conn->dataMark(QStringLiteral("STATION"))) << "its changes may yet be rolled back";
    open.rollback();
    EXPECT_TRUE(conn->dataMark(QStringLiteral("STATION")));
}

} // namespace
