// A save that another workstation's lock keeps out beyond the command
// timeout: a plain message naming the window whose changes were not saved,
// and the wait's busy cursor and notice only while the wait lasts.

#include "services/Globals.h"

#include "platform/ui/LockWaitNotice.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class BusyMessageTest : public testsupport::StationTest {
protected:
    // A real wait for the lock the fixture's connection holds, with a one-second timeout.
    void saveWhileAnotherStationSaves()
    {
        db::Transaction saving(conn());
        conn().execute(QStringLiteral("Insert Into STATION..tbStationLogs(Idnum, Remarks) Values('N001', 'saving')"));
        auto other = database->open();
        other->setCommandTimeout(1);
        guarded([&] {
            db::Transaction t(*other);
            other->execute(QStringLiteral("Insert Into STATION..tbStationLogs(Idnum, Remarks) Values('N002', 'lost')"));
            t.commit();
        });
    }
};

TEST_F(BusyMessageTest, ALockOutlastingTheTimeoutIsAPlainMessageNamingTheWindow)
{
    ui::showLockWaits();
    saveWhileAnotherStationSaves();
    db::Connection::setLockWaitObserver({});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy cursor is gone after the wait";

    QWidget notes;
    notes.setWindowTitle(QStringLiteral("Nurses' Notes"));
    notes.show();
    QApplication::setActiveWindow(&notes);
    guarded([] { throw db::DbError(QStringLiteral("database is locked"), db::DbError::Kind::Busy); });

    QMainWindow main;
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    auto *page = new QWidget;
    page->setWindowTitle(QStringLiteral("Patient Profile"));
    area->addSubWindow(page)->show();
    main.show();
    QApplication::setActiveWindow(&main);
    area->setActiveSubWindow(area->subWindowList().first());
    guarded([] { throw db::DbError(QStringLiteral("database is locked"), db::DbError::Kind::Busy); });

    ASSERT_EQ(prompts->shown.size(), 3);
    EXPECT_EQ(prompts->shown[0].text, QStringLiteral("Another workstation is saving. Your changes were not saved; try again."));
    EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::Exclamation);
    EXPECT_EQ(prompts->shown[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(prompts->shown[1].text,
              QStringLiteral("Another workstation is saving. Your changes in \"Nurses' Notes\" were not saved; try again."));
    EXPECT_EQ(prompts->shown[2].text,
              QStringLiteral("Another workstation is saving. Your changes in \"Patient Profile\" were not saved; try again."));
    EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs WHERE Idnum = 'N002'")), 0);
}

// A window that tells its failures in words of its own (ShowFailure) tells
// the end of a wait in the common words all the same, never the statement;
// its own words get any other failure, and a description made for a message
// of its own (a print after the save) carries no statement of a wait either.
TEST_F(BusyMessageTest, AWindowsOwnWordsNeverTellAWaitsEnd)
{
    const QString statement = QStringLiteral("\nStatement: BEGIN IMMEDIATE");
    const struct {
        db::DbError failure;
        QString shown;
        QString description;
    } cases[] = {
        {db::DbError(QStringLiteral("database is locked") + statement, db::DbError::Kind::Busy),
         QStringLiteral("Another workstation is saving. Your changes in \"Mother in Labor\" were not saved; try again."),
         QStringLiteral("Another workstation is saving.")},
        {db::DbError(QStringLiteral("Stopped waiting for another workstation; nothing was stored.") + statement,
                     db::DbError::Kind::WaitStopped),
         QStringLiteral("You stopped waiting for the other workstation. Nothing in \"Mother in Labor\" was saved; save "
                        "again when you are ready."),
         QStringLiteral("You stopped waiting for the other workstation.")},
        {db::DbError(QStringLiteral("disk I/O error") + statement),
         QStringLiteral("Error While Saving  disk I/O error") + statement,
         QStringLiteral("disk I/O error") + statement},
    };
    QWidget labor;
    labor.setWindowTitle(QStringLiteral("Mother in Labor"));
    labor.show();
    QApplication::setActiveWindow(&labor);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        prompts->clear();
        ShowFailure(c.failure, [](const QString &description) {
            prompts::critical(QStringLiteral("Error While Saving  ") + description, QStringLiteral("lblheading_click"));
        });
        ASSERT_EQ(prompts->shown.size(), 1);
        EXPECT_EQ(prompts->shown[0].text, c.shown);
        EXPECT_EQ(ErrorDescription(c.failure), c.description);
    }
}

} // namespace
