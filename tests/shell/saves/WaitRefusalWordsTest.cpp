// A save that waits for another workstation's lock (a process of its own
// holding it) and does not wait to the end, because the nurse stops waiting
// or the command timeout runs out, stores nothing, keeps what she typed and
// says so in the words every window gives it: never a statement, never the
// window's own error text. The windows here catch their save's failures
// themselves: the chart's profile, the labor record, the pharmacy's and the
// central supply's request entry.

#include "support/LockHolder.h"
#include "support/StopWaiting.h"
#include "support/chart/ProgramChart.h"
#include "support/Components.h"

#include "chart/pages/profile/ProfilePage.h"
#include "dr_records/frmLabor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/LockWaitNotice.h"
#include "ward_requests/frmCSREntry.h"
#include "ward_requests/frmPHEntry.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

using namespace testsupport;

namespace {

const QString Mother = QStringLiteral("400101");   // DELA ROSA

// One window whose save is kept waiting: opened with her entries typed.
struct SavingWindow {
    const char *name;
    std::function<QWidget *()> open;            // the window she saves in
    std::function<void()> save;                 // "Save" pressed
    std::function<int()> stored;                // rows her save would write
    std::function<bool()> entriesStay;          // what she typed is still there
};

class WaitRefusals : public ProgramChartTest {
protected:
    void SetUp() override
    {
        ProgramChartTest::SetUp();
        components.install(conn());
        conn().setCommandTimeout(120);   // as the program sets it at start-up
        ui::showLockWaits();             // as the program's start-up installs it
    }
    void TearDown() override
    {
        db::Connection::setLockWaitObserver({});
        stopper.reset();
        holder.stop();
        ProgramChartTest::TearDown();
    }

    template <class W>
    RequestEntryWindow &requestEntry(frmFinal &chart, const QString &code)
    {
        RequestEntryWindow &w = ui::window<W>();
        w.setChart(&chart);
        w.show();
        w.txtEntry->setText(code);
        w.txtEntry_KeyDown(Qt::Key_Return);
        return w;
    }

    int requested(const QString &revenue, const QString &item)
    {
        return count(QStringLiteral("STATION..tbNurseCommunicationFile WHERE IDNum = ? AND RevenueID = ? AND ItemID = ?"),
                     {Mother, revenue, item});
    }

    RegistryComponents components;
    LockHolder holder;
    std::unique_ptr<StopWaitingWhenAsked> stopper;
};

} // namespace

TEST_F(WaitRefusals, AStoppedWaitAndTheLimitAreToldInTheCommonWordsInEveryWindow)
{
    // The chart in the main window, as the nurse has it.
    menu->show();
    ui::showModeless(&ui::window<frmSearch>());
    frmFinal &chart = choose(Mother);
    auto *chartFrame = qobject_cast<QMdiSubWindow *>(chart.parentWidget());
    ASSERT_NE(chartFrame, nullptr);
    menu->mdiArea->setActiveSubWindow(chartFrame);
    ProfilePage &profile = pageOf<ProfilePage>(chart, ChartSlot::Profile);
    const SavingWindow windows[] = {
        {"Patient Profile",
         [&]() -> QWidget * {
             chart.setMainTab(int(ChartSlot::Profile));
             profile.cmdUpdate->click();
             profile.txtSkin->setPlainText(QStringLiteral("WARM, DRY"));
             return &chart;
         },
         [&] { profile.cmdSaveprofile->click(); },
         [&] { return count(QStringLiteral("STATION..tbNurseProfile WHERE IDNum = ? AND PEskin = 'WARM, DRY'"), {Mother}); },
         [&] { return profile.txtSkin->toPlainText() == QLatin1String("WARM, DRY"); }},
        {"Labor",
         [&]() -> QWidget * {
             frmLabor &labor = ui::window<frmLabor>();
             labor.setIDNum(Mother);
             labor.lblHeading[0]->setText(QStringLiteral("Mother in Labor - DELA ROSA, MARICEL BAUTISTA"));
             labor.show();
             return &labor;
         },
         [&] {
             if (ui::window<frmLabor>().CheckPreviousLaborDate(Mother))
                 prompts->answers = {prompts::Answer::Yes};   // the overwrite question
             ui::window<frmLabor>().lblHeading_Click(2);
         },
         [&] { return count(QStringLiteral("STATION..TBMOTHERLABOR WHERE IDNUM = ?"), {Mother}); },
         [&] { return ui::window<frmLabor>().isVisible(); }},
        {"Pharmacy Request Entry",
         [&]() -> QWidget * {
             pickers->pickCode(16, QStringLiteral("TID"));
             RequestEntryWindow &w = requestEntry<frmPHEntry>(chart, QStringLiteral("10005"));
             w.txtEntry->setText(QStringLiteral("TID"));
             w.txtEntry_KeyDown(Qt::Key_Return);
             return &w;
         },
         [&] { ui::window<frmPHEntry>().cmdMedOption_Click(0); },
         [&] { return requested(QStringLiteral("PH"), QStringLiteral("10005")); },
         [&] {
             const RequestEntryWindow &w = ui::window<frmPHEntry>();
             return w.isVisible() && w.mshflexEntry->TextMatrix(1, RequestEntryWindow::ColCode) == QLatin1String("10005");
         }},
        {"Central Supply Request Entry",
         [&]() -> QWidget * { return &requestEntry<frmCSREntry>(chart, QStringLiteral("20002")); },
         [&] { ui::window<frmCSREntry>().cmdMedOption_Click(0); },
         [&] { return requested(QStringLiteral("CS"), QStringLiteral("20002")); },
         [&] {
             const RequestEntryWindow &w = ui::window<frmCSREntry>();
             return w.isVisible() && w.mshflexEntry->TextMatrix(1, RequestEntryWindow::ColCode) == QLatin1String("20002");
         }},
    };
    for (const SavingWindow &window : windows) {
        prompts->clear();
        QWidget *shown = window.open();
        ASSERT_TRUE(prompts->shown.isEmpty()) << window.name << ": " << prompts->texts().join('|').toStdString();
        const int before = window.stored();
        for (const bool stop : {true, false}) {
            SCOPED_TRACE(std::string(window.name) + (stop ? ", the wait stopped" : ", the limit"));
            QApplication::setActiveWindow(shown->window());   // where she presses Save
            const QString title = shown->windowTitle();
            conn().setCommandTimeout(stop ? 120 : 1);
            ASSERT_TRUE(holder.hold(database->dataFolder())) << holder.output();
            if (stop)
                stopper = std::make_unique<StopWaitingWhenAsked>();
            prompts->clear();

            window.save();

            stopper.reset();
            holder.stop();
            ASSERT_FALSE(prompts->shown.isEmpty());
            const FakePrompts::Shown &told = prompts->shown.last();
            EXPECT_EQ(told.text, stop ? "You stopped waiting for the other workstation. Nothing in \"" + title
                                            + "\" was saved; save again when you are ready."
                                      : "Another workstation is saving. Your changes in \"" + title
                                            + "\" were not saved; try again.");
            EXPECT_EQ(told.title, QStringLiteral("Notification"));
            for (const QString &text : prompts->texts())
                EXPECT_FALSE(text.contains(QLatin1String("Statement")) || text.contains(QLatin1String("locked")))
                    << text.toStdString();
            EXPECT_EQ(window.stored(), before) << "nothing stored";
            EXPECT_TRUE(window.entriesStay()) << "her entries stay to be saved again";
        }
        prompts->answers.clear();
        if (shown != &chart) {
            shown->close();   // her entries dropped (the fake answers Yes)
            ASSERT_FALSE(shown->isVisible());
        }
    }
}
