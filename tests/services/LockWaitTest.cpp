// A note saved in the Nurses' Notes while another workstation, a process of
// its own, holds the write lock: the window keeps painting, the notice says
// that it waits, and the note is stored once after the lock goes; or the
// nurse stops waiting, nothing is stored and she is told so.

#include "support/LockHolder.h"
#include "support/TestSupport.h"

#include "chart/CurrentPatientChart.h"
#include "chart/pages/notes/NurseNotesPage.h"
#include "platform/ui/LockWaitNotice.h"
#include "services/Globals.h"
#include "services/ProgramState.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QString kNote = QStringLiteral("BP 110/70, FHT 140; resting.");

// The notice of the wait, while it shows.
QDialog *shownNotice()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmLockWait") && w->isVisible())
            return qobject_cast<QDialog *>(w);
    return nullptr;
}

// Counts the paint events a widget gets.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A window that reads on its activation, as the main window and the chart do.
class ReadsOnActivation : public QWidget {
public:
    int reads = 0;
    int readsInWait = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            guarded([this] {
                readsInWait += QGuiApplication::overrideCursor() ? 1 : 0;
                sqlconnection().query(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseNotes"));
                ++reads;
            });
        }
        return QWidget::event(event);
    }
};

class LockWaitTest : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        patient().HospNum = QStringLiteral("400001");
        patient().IDNum = QStringLiteral("400101");
        patient().PatientType = QStringLiteral("I");
        patient().PatientName = QStringLiteral("DELA ROSA, MARICEL BAUTISTA");
        validations->always(QStringLiteral("N001"));
        conn().setCommandTimeout(120);   // as the program sets it at start-up
        ui::showLockWaits();             // as the program's start-up installs it
    }

    void TearDown() override
    {
        db::Connection::setLockWaitObserver({});
        page.reset();
        chart.reset();
        holder.stop();
        DemoStationTest::TearDown();
    }

    // Another workstation takes the write lock, writes its log line and keeps
    // the lock until release().
    void holdTheLock() { ASSERT_TRUE(holder.hold(database->dataFolder())) << holder.output(); }

    void release() { holder.release(); }

    // The holder ended having saved its own work.
    void expectHolderSaved()
    {
        EXPECT_TRUE(holder.endedSaved()) << holder.output();
        EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs WHERE Idnum = 'HOLDER'")), 1);
    }

    // Runs `step` every 20 ms from a timer that goes on while a save waits,
    // as the status bar's clock does; `waiting` tells whether a wait is on.
    void everyTick(std::function<void(bool waiting)> step)
    {
        clock = std::make_unique<QTimer>();
        clock->setInterval(20);
        ui::runWhileWaiting(clock.get());
        QObject::connect(clock.get(), &QTimer::timeout, [step = std::move(step)] {
            step(QGuiApplication::overrideCursor() != nullptr);
        });
        clock->start();
    }

    int storedNotes() { return count(QStringLiteral("STATION..tbNurseNotes WHERE Notes = ?"), {kNote}); }

    // The demo mother's Nurses' Notes, shown as a window of its own.
    NurseNotesPage &openNotes()
    {
        chart = std::make_unique<CurrentPatientChart>();
        page = std::make_unique<NurseNotesPage>(*chart);
        page->setWindowTitle(QStringLiteral("Nurses' Notes"));
        page->show();
        page->Get_NurseNotes();
        return *page;
    }

    std::unique_ptr<CurrentPatientChart> chart;
    std::unique_ptr<NurseNotesPage> page;
    testsupport::LockHolder holder;
    std::unique_ptr<QTimer> clock;
};

TEST_F(LockWaitTest, TheWindowPaintsAndSaysItWaitsAndTheNoteIsStoredOnceAfterTheLockGoes)
{
    NurseNotesPage &notes = openNotes();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&notes));
    notes.txtNotesEntry->setPlainText(kNote);
    PaintCount painted(&notes);

    // A poll: a timer of the program's own that runs statements.
    int pollsInWait = 0, pollsAfter = 0;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        (QGuiApplication::overrideCursor() ? pollsInWait : pollsAfter) += 1;
        count(QStringLiteral("STATION..tbNurseNotes"));
    });
    poll.start();

    holdTheLock();
    int ticks = 0, paintsBefore = -1;
    QString noticeText, waitedText;
    bool released = false;
    everyTick([&](bool waiting) {
        if (!waiting || released)
            return;
        ++ticks;
        notes.update();   // something of the window changes, as the clock's panel does
        if (paintsBefore < 0)
            paintsBefore = painted.paints;
        QDialog *notice = shownNotice();
        if (!notice)
            return;
        noticeText = notice->findChild<QLabel *>(QStringLiteral("lblWaiting"))->text();
        waitedText = notice->findChild<QLabel *>(QStringLiteral("lblWaited"))->text();
        // Return and Space typed ahead of the notice do not stop the save.
        QTest::keyClick(notice, Qt::Key_Return);
        QTest::keyClick(notice, Qt::Key_Space);
        if (painted.paints - paintsBefore >= 3 && ticks >= 30) {
            released = true;
            release();
        }
    });

    notes.cmdSaveNotes[0]->click();   // returns once the save is done

    EXPECT_TRUE(released) << "the save waited for the lock";
    EXPECT_GE(ticks, 30) << "the timer went on during the wait";
    EXPECT_GE(painted.paints - paintsBefore, 3) << "the window was painted during the wait";
    EXPECT_EQ(noticeText, QStringLiteral("Another workstation is saving\u2026 waiting"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Waited \\d+ s of at most 120 s\\.$")).match(waitedText).hasMatch())
        << waitedText.toStdString();
    EXPECT_EQ(pollsInWait, 0) << "the poll waits for the save";
    EXPECT_EQ(shownNotice(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    EXPECT_EQ(storedNotes(), 1);
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_TRUE(notes.txtNotesEntry->toPlainText().isEmpty()) << "saved, the entry is emptied";
    expectHolderSaved();
    QTRY_VERIFY(pollsAfter > 0);
}

TEST_F(LockWaitTest, StoppingTheWaitStoresNothingSaysSoAndLeavesTheOtherWorkstationAlone)
{
    NurseNotesPage &notes = openNotes();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&notes));
    const int logsBefore = count(QStringLiteral("STATION..tbStationLogs"));

    const struct {
        const char *way;
        std::function<void(QDialog *)> stop;
    } ways[] = {
        {"Stop waiting clicked",
         [](QDialog *notice) {
             QTest::mouseClick(notice->findChild<QPushButton *>(QStringLiteral("cmdStopWaiting")), Qt::LeftButton);
         }},
        {"Escape", [](QDialog *notice) { QTest::keyClick(notice, Qt::Key_Escape); }},
        {"the close box", [](QDialog *notice) { notice->close(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        prompts->clear();
        QApplication::setActiveWindow(&notes);   // where she clicks Save
        notes.txtNotesEntry->setPlainText(kNote);
        holdTheLock();
        bool stopped = false;
        everyTick([&](bool waiting) {
            QDialog *notice = waiting && !stopped ? shownNotice() : nullptr;
            if (notice) {
                stopped = true;
                way.stop(notice);
            }
        });

        notes.cmdSaveNotes[0]->click();

        EXPECT_TRUE(stopped);
        EXPECT_EQ(storedNotes(), 0);
        EXPECT_EQ(prompts->texts(),
                  QStringList{QStringLiteral("You stopped waiting for the other workstation. Nothing in \"Nurses' Notes\" "
                                             "was saved; save again when you are ready.")});
        EXPECT_EQ(notes.txtNotesEntry->toPlainText(), kNote) << "her note is still there";
        EXPECT_TRUE(notes.cmdSaveNotes[0]->isEnabled());
        EXPECT_EQ(shownNotice(), nullptr);

        // The other workstation saves as it would have.
        release();
        expectHolderSaved();
        EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs")), logsBefore + 1);
        conn().execute(QStringLiteral("Delete From STATION..tbStationLogs Where Idnum = 'HOLDER'"));
    }

    // With the lock gone, saving again stores the note once.
    prompts->clear();
    notes.cmdSaveNotes[0]->click();
    EXPECT_EQ(storedNotes(), 1);
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}

// The validation closes and the window beneath it becomes the active one
// while the save waits: it reads once the save is done, never inside the wait.
TEST_F(LockWaitTest, AWindowActivatedDuringTheWaitReadsOnceTheSaveIsDone)
{
    NurseNotesPage &notes = openNotes();
    notes.txtNotesEntry->setPlainText(kNote);
    ReadsOnActivation beneath;
    beneath.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&beneath));
    QApplication::setActiveWindow(&notes);
    const int readsBefore = beneath.reads;

    holdTheLock();
    bool activated = false;
    everyTick([&](bool waiting) {
        if (waiting && !activated) {
            activated = true;
            QApplication::setActiveWindow(&beneath);
            release();
        }
    });
    notes.cmdSaveNotes[0]->click();

    EXPECT_TRUE(activated);
    EXPECT_EQ(beneath.readsInWait, 0);
    QTRY_COMPARE(beneath.reads, readsBefore + 1);
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_EQ(storedNotes(), 1);
    expectHolderSaved();
}

} // namespace
