// A save's check that its record is still what the window read: made inside
// the transaction that writes, so a second workstation's save reads only what
// the first committed and stores nothing over it.

#include "TestDb.h"

#include "platform/db/SaveCheck.h"

using namespace db;

namespace {

class SaveCheck : public dbtest::EmbeddedTest {
protected:
    // The save of a note that must not exist yet: the check, then the write.
    void saveNewNote(Connection &on, const QString &code)
    {
        Transaction transaction(on);
        Recordset now = readToSave(on, QStringLiteral("SELECT Body FROM STATION..tbNote WITH (UPDLOCK, HOLDLOCK) WHERE Code = ?"),
                                   {code});
        requireStillAsRead(on, now.eof(),
                           changedMeanwhileMessage(QStringLiteral("Note %1 was saved").arg(code),
                                                   now.eof() ? QString() : now.text(QStringLiteral("Body"))));
        on.execute(QStringLiteral("INSERT INTO STATION..tbNote (Code, Body) VALUES (?, ?)"), {code, QStringLiteral("B")});
        transaction.commit();
    }
};

TEST_F(SaveCheck, ACheckOutsideTheSavesTransactionOrWithoutItsLockIsRefused)
{
    const QString locked = QStringLiteral("SELECT Code FROM STATION..tbNote WITH (UPDLOCK, HOLDLOCK) WHERE Code = ?");
    EXPECT_THROW(readToSave(*conn, locked, {QStringLiteral("A")}), DbError) << "outside a transaction";
    EXPECT_THROW(requireStillAsRead(*conn, true, QStringLiteral("x")), DbError) << "outside a transaction";

    Transaction transaction(*conn);
    EXPECT_THROW(readToSave(*conn, QStringLiteral("SELECT Code FROM STATION..tbNote WHERE Code = ?"), {QStringLiteral("A")}),
                 DbError)
        << "the server would not lock what it read";
    EXPECT_TRUE(readToSave(*conn, locked, {QStringLiteral("A")}).eof());
    EXPECT_NO_THROW(requireStillAsRead(*conn, true, QStringLiteral("x")));
    try {
        requireStillAsRead(*conn, false, QStringLiteral("changed"));
        ADD_FAILURE() << "passed a check that failed";
    } catch (const ChangedMeanwhile &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ChangedMeanwhile);
        EXPECT_EQ(e.message(), QStringLiteral("changed"));
    }
}

TEST_F(SaveCheck, TheMessageSaysWhatHappenedAndByWhomWhereKnown)
{
    EXPECT_EQ(changedMeanwhileMessage(QStringLiteral("ALPHA's delivery for DR600011A was saved"), QStringLiteral(" REYES ")),
              QStringLiteral("ALPHA's delivery for DR600011A was saved meanwhile on another workstation by REYES. "
                             "The window now shows it."));
    EXPECT_EQ(changedMeanwhileMessage(QStringLiteral("Slip C001001D was revoked")),
              QStringLiteral("Slip C001001D was revoked meanwhile on another workstation. The window now shows it."));
}

// The second workstation cannot even begin its check while the first saves;
// once the first has committed, its check finds the note and stores nothing.
TEST_F(SaveCheck, TheSecondOfTwoSavesOfOneNewRecordStoresNothing)
{
    auto other = open();
    other->setCommandTimeout(1);
    {
        Transaction first(*conn);
        EXPECT_TRUE(readToSave(*conn, QStringLiteral("SELECT Code FROM STATION..tbNote WITH (UPDLOCK, HOLDLOCK) WHERE Code = ?"),
                               {QStringLiteral("N7")})
                        .eof());
        EXPECT_THROW(saveNewNote(*other, QStringLiteral("N7")), DbError) << "read before the first save's commit";
        conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code, Body) VALUES ('N7', 'SANTOS')"));
        first.commit();
    }
    try {
        saveNewNote(*other, QStringLiteral("N7"));
        ADD_FAILURE() << "stored the note twice";
    } catch (const ChangedMeanwhile &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Note N7 was saved meanwhile on another workstation by SANTOS. "
                                              "The window now shows it."));
    }
    EXPECT_FALSE(other->inTransaction());
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote WHERE Code = 'N7'")), 1);
}

} // namespace
