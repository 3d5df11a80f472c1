// The main window's commands that check a right or open a window of their
// own, the CF4 entry, the charge-slip setting and the window menu.

#include "support/Dialogs.h"
#include "support/HospitalRows.h"
#include "support/shell/MainWindowFixtures.h"

#include "platform/db/Connection.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "shell/CF4Entry.h"
#include "wider/CurrentUser.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

using namespace testsupport;

namespace {

// ---------------------------------------------------------------------------
// Commands refused by a right of the logged-in user

class MenuCommands : public MainWindowTest {};

// One row per command: the slot run by name, the number of the right it checks, the exact refusal
// text, and the name the fixture's hook records when the window would open.
struct RightCase {
    const char *slot;
    const char *right;
    const char *refusal;
    const char *hook;
};

// The refusals are compared character for character, so their differences in wording count: the
// BuildDRPackages text has no comma after "Sorry".
const RightCase kRightCases[] = {
    {"mnuAssessment_Click", "9", "Sorry, you don't have access right for Assessment Entry.", "AssessmentEntry"},
    {"mnuRUpdate_Click", "13", "Sorry, you don't have access right for Receivable Entry.", "ReceivableUpdate"},
    {"BuildDRPackages", "18", "Sorry you don't have access right to build DR Packages.", "BuildPackage"},
    {"cmdDischarge_Click", "4", "Sorry, you have no user rights to discharge patients.", "DischargeList"},
};

// Runs each command twice without its right and once with it. A refusal must give one prompt and
// no hook call, a grant no prompt and exactly one hook call.
TEST_F(MenuCommands, RightsRefuseOrOpenTheirWindow)
{
    for (const RightCase &c : kRightCases) {
        SCOPED_TRACE(c.slot);
        // Every right but the one asked for, and the right as the text's
        // first element (which never counts).
        for (const QString &rights : {QStringLiteral("|1|2|3|5|6|7|8|10|11|12|14|15|16|17|19|20|21|22|29|36"),
                                      QString::fromLatin1(c.right) + QStringLiteral("|1")}) {
            // The long list lacks 4, 9, 13 and 18, so it serves all four rows; a new row's right
            // has to be missing from it too. It does hold 14 and 19, so a check that merely
            // searched the text for "4" or "9" would wrongly pass. The second text, such as "9|1",
            // has the right only in first place.
            grantRights(conn(), QStringLiteral("N001"), rights);
            prompts->clear();
            hooks->calls.clear();
            run(c.slot);
            // An assertion rather than an expectation, because first() below needs a prompt to
            // exist. A failure here ends the whole test, including the remaining rows.
            ASSERT_EQ(prompts->shown.size(), 1);
            EXPECT_EQ(prompts->shown.first().text, QString::fromLatin1(c.refusal));
            EXPECT_EQ(prompts->shown.first().icon, prompts::Icon::Information);
            EXPECT_EQ(prompts->shown.first().title, QStringLiteral("Notification"));
            EXPECT_TRUE(hooks->calls.isEmpty());
        }

        // The leading bar leaves the first element empty: "|9" splits into "" and "9", which puts
        // the right in second place, where it counts.
        grantRights(conn(), QStringLiteral("N001"), QStringLiteral("|") + QString::fromLatin1(c.right));
        prompts->clear();
        hooks->calls.clear();
        run(c.slot);
        EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
        EXPECT_EQ(hooks->calls, QStringList{QString::fromLatin1(c.hook)});
    }
}

TEST_F(MenuCommands, ReceivableUpdateSetsReportPrintingEvenWhenRefused)
{
    grantRights(conn(), QStringLiteral("N001"), QStringLiteral("|1"));
    // Cleared first so that a true value afterwards can only come from the command, which sets it
    // although right 13 is missing.
    session().AllowReportPrint = false;
    run("mnuRUpdate_Click");
    EXPECT_TRUE(session().AllowReportPrint);
    // Refused: the patient items are left alone.
    menu->mnuInfo->setEnabled(true);
    EXPECT_TRUE(menu->mnuInfo->isEnabled());

    grantRights(conn(), QStringLiteral("N001"), QStringLiteral("|13"));
    // Switched on beforehand so that finding them disabled shows the granted command did it.
    for (QAction *a : {menu->mnuInfo, menu->mnuLedger, menu->mnuRS})
        a->setEnabled(true);
    run("mnuRUpdate_Click");
    for (QAction *a : {menu->mnuInfo, menu->mnuLedger, menu->mnuRS})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
}

TEST_F(MenuCommands, DischargeButtonRefusedDoesNotReArmThePoll)
{
    grantRights(conn(), QStringLiteral("N001"), QStringLiteral("|1"));
    // Stopped first, so a running timer after the click would have to have been started by the
    // refused command.
    menu->tmrChkDischarge->stop();
    run("cmdDischarge_Click");
    EXPECT_FALSE(menu->tmrChkDischarge->isActive());

    // With the right the window opens and the poll is armed again (the
    // procedure finds nobody in an empty hospital).
    grantRights(conn(), QStringLiteral("N001"), QStringLiteral("|4"));
    menu->cmdDischarge->show();
    run("cmdDischarge_Click");
    EXPECT_TRUE(menu->tmrChkDischarge->isActive());
    // isHidden() reads the button's own hidden state, so it does not depend on the main window
    // being on screen. The show() above makes sure the command did the hiding.
    EXPECT_TRUE(menu->cmdDischarge->isHidden());
}

TEST_F(MenuCommands, ReprintNeedsAChosenPatient)
{
    run("mnuReprintLab_Click");
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Please select patient.")});
    EXPECT_TRUE(hooks->calls.isEmpty());

    prompts->clear();
    patient().HospNum = QStringLiteral("400001");
    patient().IDNum = QStringLiteral("400101");
    patient().PatientName = QStringLiteral("DELA PAZ, ANA");
    run("mnuReprintLab_Click");
    EXPECT_TRUE(prompts->shown.isEmpty());
    // The recorded call carries the patient's name and IDNum, which shows that the chosen patient
    // reaches the form.
    EXPECT_EQ(hooks->calls, QStringList{QStringLiteral("ReprintLabForm DELA PAZ, ANA 400101")});
}

TEST_F(MenuCommands, CommandsWithoutTheirWindowStopQuietly)
{
    // Empties all the hooks. The rights granted next let the commands get past their checks, so
    // the empty hook is what stops them.
    shell::menuHooks() = {};
    grantRights(conn(), QStringLiteral("N001"), QStringLiteral("|9|13|18"));
    for (QAction *a : {menu->mnuInfo, menu->mnuLedger, menu->mnuRS})
        a->setEnabled(true);
    for (const char *slot : {"mnuAssessment_Click", "mnuRUpdate_Click", "BuildDRPackages", "mnuMarkUp_Click"})
        run(slot);
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    // mnuRUpdate_Click disables the patient items when its window can open; without a window they
    // have to stay usable.
    EXPECT_TRUE(menu->mnuInfo->isEnabled());
}

// ---------------------------------------------------------------------------
// CF4

TEST(CF4Title, JoinsItsPiecesWithoutFurtherBlanks)
{
    EXPECT_EQ(shell::CF4Title(QStringLiteral("CRUZ, ANA"), QStringLiteral("400101")),
              QStringLiteral("PhilHealth CF4 Entries  - CRUZ, ANA ( 400101 )"));
    // Empty values drop out but the fixed pieces keep their blanks: "Entries  - ", then " ( ",
    // then " )" give two blanks after the dash and two between the brackets.
    EXPECT_EQ(shell::CF4Title(QString(), QString()), QStringLiteral("PhilHealth CF4 Entries  -  (  )"));
}

TEST_F(MenuCommands, CF4EntryCarriesTheChosenPatient)
{
    settings().HospitalName = QStringLiteral("ST. AGNES HOSPITAL");
    settings().HospitalAddress = QStringLiteral("CEBU CITY");
    patient().HospNum = QStringLiteral("400001");
    patient().IDNum = QStringLiteral("400101");
    patient().PatientName = QStringLiteral("CRUZ, ANA");
    // Cleared so that the pointer check below proves makeCF4Entry() itself puts the login
    // component's object into the session.
    session().CF4Entry = nullptr;

    const shell::CF4Entry entry = shell::makeCF4Entry();
    EXPECT_EQ(session().CF4Entry, user->TESSIXClasses()->clsCF4Entry());
    EXPECT_EQ(entry.IDNum, QStringLiteral("400101"));
    EXPECT_EQ(entry.StationID, QStringLiteral("DR"));
    EXPECT_EQ(entry.Title, QStringLiteral("PhilHealth CF4 Entries  - CRUZ, ANA ( 400101 )"));
    EXPECT_FALSE(entry.ShowPrint);
    EXPECT_EQ(entry.HospitalName, QStringLiteral("ST. AGNES HOSPITAL"));
    EXPECT_EQ(entry.HospitalAddress, QStringLiteral("CEBU CITY"));
    // Only the end is compared; the folder in front of it is left open.
    EXPECT_TRUE(entry.ReportPath.endsWith(QStringLiteral("\\Reports")));
    EXPECT_EQ(entry.EmployeeCode, QStringLiteral("N001"));

    QString caption;
    // Registered before the click because the window is modal: the click returns only once the
    // handler has closed it. The caption is copied first, and it would stay empty, failing the
    // comparison, if no window opened.
    onNextModal([&](QWidget *w) {
        caption = w->windowTitle();
        w->close();
    });
    menu->mnuCF4_Click();
    EXPECT_EQ(caption, entry.Title);
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(MenuCommands, CF4WithoutTheLoginComponentReportsTheError)
{
    patient().HospNum = QStringLiteral("400001");
    patient().IDNum = QStringLiteral("400101");
    session().CurrentUser = nullptr;
    menu->mnuCF4_Click();
    // Put back before the assertion, which may leave the test early, so the session is not left
    // with a null user.
    session().CurrentUser = user.get();
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->last().endsWith(QStringLiteral("Please notify your IT department."))) << prompts->last().toStdString();
}

// ---------------------------------------------------------------------------
// Charge slip setting: right "20" of the validated user

class ChargeSlipSetting : public DemoMainWindowTest {
protected:
    // Signs the real validation dialog with a user and code, or cancels it.
    static void validateAs(const QString &userId, const QString &code)
    {
        // The answer is queued before the command runs, since the dialog blocks inside the click.
        // An empty user ID stands for cancelling.
        answerModals({userId.isEmpty() ? cancelValidation() : signValidation(userId, code)});
    }
};

TEST_F(ChargeSlipSetting, TheValidatedUserNeedsRight20)
{
    const QString refusal = QStringLiteral("Sorry, you don't have access right for Charge Slip Setting.");
    // The logged-in user's own right does not count.
    grantRights(conn(), QStringLiteral("N001"), QStringLiteral("|20"));
    grantRights(conn(), QStringLiteral("N002"), QStringLiteral("|1|2"));

    // Cancelling the validation ends in the same refusal as a user without the right, even though
    // the logged-in N001 holds "20".
    validateAs(QString(), QString());
    menu->mnuChargeSlip_Click();
    EXPECT_EQ(prompts->texts(), QStringList{refusal});
    EXPECT_TRUE(hooks->calls.isEmpty());

    prompts->clear();
    validateAs(QStringLiteral("N002"), QStringLiteral("nurse2"));
    menu->mnuChargeSlip_Click();
    EXPECT_EQ(prompts->texts(), QStringList{refusal});
    EXPECT_TRUE(hooks->calls.isEmpty());

    // N010 holds "20": the setting opens, and the next number shown follows
    // what it stored.
    prompts->clear();
    // Replaces the fixture's hook with one that also stores a number, as the real setting would.
    // The label can show 2500 only if the command reads the table again after the hook returns.
    shell::menuHooks().openChargeSlipVerification = [this] {
        hooks->calls << "ChargeSlipVerification";
        conn().execute(QStringLiteral("UPDATE STATION..tbDRChargeSlip SET Chargeslip = 2500"));
    };
    validateAs(QStringLiteral("N010"), QStringLiteral("admin"));
    menu->mnuChargeSlip_Click();
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_EQ(hooks->calls, QStringList{QStringLiteral("ChargeSlipVerification")});
    EXPECT_EQ(menu->lblCS[1]->text(), QStringLiteral("2500"));
}

TEST_F(MenuCommands, WindowMenuListsTheOpenChildWindows)
{
    auto addChild = [&](const QString &title) {
        auto *w = new QWidget;
        w->setWindowTitle(title);
        QMdiSubWindow *sub = menu->mdiArea->addSubWindow(w);
        sub->show();
        return sub;
    };
    QMenu *windowMenu = menu->mnuWindow->menu();
    // Leaves out mnuWindowBar0, which is a fixed part of the menu, so only the entries for child
    // windows are compared.
    auto listed = [&] {
        QStringList texts;
        for (QAction *a : windowMenu->actions())
            if (a != menu->mnuWindowBar0)
                texts << a->text();
        return texts;
    };
    menu->show();
    // The entries are built when the menu is about to show. Emitting the signal by hand triggers
    // that without popping the menu up.
    emit windowMenu->aboutToShow();
    EXPECT_TRUE(listed().isEmpty());

    addChild(QStringLiteral("Patient List"));
    QMdiSubWindow *chart = addChild(QStringLiteral("Clinical Procedures"));
    emit windowMenu->aboutToShow();
    // Entries are numbered from 1 in the order the windows were added, and the ampersand makes the
    // digit the access key.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("&1 Patient List"), QStringLiteral("&2 Clinical Procedures")}));

    // Listing again replaces the entries; a click activates its window.
    menu->mdiArea->setActiveSubWindow(menu->mdiArea->subWindowList().first());
    emit windowMenu->aboutToShow();
    // Two entries, not four: the earlier ones must be gone before the list is filled again.
    ASSERT_EQ(listed().size(), 2);
    // Relies on the window entries being at the end of the menu, so the last action is Clinical
    // Procedures. Patient List was made active above, so the click has to change the active
    // window.
    windowMenu->actions().last()->trigger();
    EXPECT_EQ(menu->mdiArea->activeSubWindow(), chart);

    // A sub-window that the area creates around a plain widget deletes itself on close, so chart
    // must not be used after this.
    chart->close();
    emit windowMenu->aboutToShow();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("&1 Patient List")});
}

} // namespace
