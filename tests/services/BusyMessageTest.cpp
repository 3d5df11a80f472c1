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

} // namespace
