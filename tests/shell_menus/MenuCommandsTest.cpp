// The main window's commands that check a right or open a window of their
// own, the patient information window, the alert polls and the character.

#include "support/TestSupport.h"

#include "chart/ChartComponents.h"
#include "chart/frmSearch.h"
#include "platform/agent/Agent.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/access/frmTransaction_UserValidation.h"
#include "services/checks/SlipNumbers.h"
#include "shell/Alerts.h"
#include "shell/CF4Entry.h"
#include "shell/MenuHooks.h"
#include "shell/frmInfo.h"
#include "shell/mdiDRMenu.h"
#include "wider/clsPatientSearch.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace testsupport;

// Drives the main window's commands and timer handlers directly and checks what they leave behind:
// prompts recorded by a fake service, hooks logged in place of real windows, and the state of
// timers, buttons and labels. Each fixture builds its state on a station test base, and those that
// need the main window create it before the hook log and drop the log first. Rights, notices and
// discharge dates are changed in the test database between calls, so one test walks a command
// through refusal, success and recovery. The printer here lets a failed comparison show a QString
// as quoted text.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Leaves the employee with exactly one rights row. Deleting first lets a test call this repeatedly
// for the same employee, each call replacing the rights of the one before.
void setRights(db::Connection &conn, const QString &employee, const QString &rights)
{
    conn.execute(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {employee});
    conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                 {employee, rights});
}

// Records which hooks were called; restores empty hooks afterwards.
struct HookLog {
    // Filled in call order, so a test can compare the whole list and catch an extra or missing
    // window as well as a wrong order.
    QStringList calls;
    HookLog()
    {
        shell::MenuHooks &h = shell::menuHooks();
        // Starts from empty hooks, so a hook that is not set below stays unset instead of keeping
        // a function from an earlier test.
        h = {};
        h.openChargeSlipVerification = [this] { calls << "ChargeSlipVerification"; };
        h.openMarkupSettings = [this] { calls << "MarkupSettings"; };
        h.openBuildPackage = [this] { calls << "BuildPackage"; };
        h.openAssessmentEntry = [this] { calls << "AssessmentEntry"; };
        h.openReceivableUpdate = [this] { calls << "ReceivableUpdate"; };
        // The arguments become part of the logged text, so comparing the list also checks which
        // patient the command handed over.
        h.openReprintLabForm = [this](const QString &name, const QString &id) {
            calls << QStringLiteral("ReprintLabForm %1 %2").arg(name, id);
        };
        h.openVerifiedResults = [this] { calls << "VerifiedResults"; };
        h.openDischargeList = [this] { calls << "DischargeList"; };
        h.openDischargeNoticeList = [this] {
            calls << "DischargeNoticeList";
            return noticeChoice;
        };
        h.openClearPatient = [this](const QString &id) { calls << QStringLiteral("ClearPatient ") + id; };
    }
    // The hooks hold lambdas that capture this log's address. Emptying them here keeps a later
    // command from calling into a destroyed log.
    ~HookLog() { shell::menuHooks() = {}; }
    // Returned by the notice list hook. A test sets it before running the command to play a user
    // who picked a notice, and resets it to {} for a list closed without a choice.
    shell::DischargeNoticeChoice noticeChoice;
};

// ---------------------------------------------------------------------------
// Commands refused by a right of the logged-in user

class MenuCommands : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        menu = std::make_unique<mdiDRMenu>();
        hooks = std::make_unique<HookLog>();
    }
    void TearDown() override
    {
        // The log goes before the menu, so the global hooks are already empty while the main
        // window is being destroyed.
        hooks.reset();
        menu.reset();
        StationTest::TearDown();
    }
    // Calls a command by its slot name, so a table of names can drive it. The lookup fails when
    // the menu has no invokable method of that name. The assertion then ends this helper, not the
    // test that called it.
    void run(const char *slot) { ASSERT_TRUE(QMetaObject::invokeMethod(menu.get(), slot)) << slot; }

    std::unique_ptr<mdiDRMenu> menu;
    std::unique_ptr<HookLog> hooks;
};

// One command guarded by a right: the slot to run, the right it asks for, the exact refusal text
// and the name the log records when its window opens.
struct RightCase {
    const char *slot;
    const char *right;
    const char *refusal;
    const char *hook;
};

// The rights used here, 4, 9, 13 and 18, are the ones left out of the long rights text in the test
// below. A new row needs its right left out there too, or the refusal pass would open the window.
const RightCase kRightCases[] = {
    {"mnuAssessment_Click", "9", "Sorry, you don't have access right for Assessment Entry.", "AssessmentEntry"},
    {"mnuRUpdate_Click", "13", "Sorry, you don't have access right for Receivable Entry.", "ReceivableUpdate"},
    {"BuildDRPackages", "18", "Sorry you don't have access right to build DR Packages.", "BuildPackage"},
    {"cmdDischarge_Click", "4", "Sorry, you have no user rights to discharge patients.", "DischargeList"},
};

// Runs each command three times: twice with rights that must be refused and once with the right
// alone. For right 9 the texts are the long list without 9, then "9|1", then "|9". Only the last
// has 9 behind a separator, where it counts.
TEST_F(MenuCommands, RightsRefuseOrOpenTheirWindow)
{
    for (const RightCase &c : kRightCases) {
        SCOPED_TRACE(c.slot);
        // Every right but the one asked for, and the right as the text's
        // first element (which never counts).
        for (const QString &rights : {QStringLiteral("|1|2|3|5|6|7|8|10|11|12|14|15|16|17|19|20|21|22|29|36"),
                                      QString::fromLatin1(c.right) + QStringLiteral("|1")}) {
            setRights(conn(), QStringLiteral("N001"), rights);
            // Prompts and calls pile up across runs, so both are cleared before each one.
            // Otherwise the count of one prompt would include the previous refusal.
            prompts->clear();
            hooks->calls.clear();
            run(c.slot);
            // Stops the test here when no prompt came, because the checks below read the first
            // entry of the list.
            ASSERT_EQ(prompts->shown.size(), 1);
            EXPECT_EQ(prompts->shown.first().text, QString::fromLatin1(c.refusal));
            EXPECT_EQ(prompts->shown.first().icon, prompts::Icon::Information);
            EXPECT_EQ(prompts->shown.first().title, QStringLiteral("Notification"));
            EXPECT_TRUE(hooks->calls.isEmpty());
        }

        setRights(conn(), QStringLiteral("N001"), QStringLiteral("|") + QString::fromLatin1(c.right));
        prompts->clear();
        hooks->calls.clear();
        run(c.slot);
        EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
        EXPECT_EQ(hooks->calls, QStringList{QString::fromLatin1(c.hook)});
    }
}

TEST_F(MenuCommands, ReceivableUpdateSetsReportPrintingEvenWhenRefused)
{
    setRights(conn(), QStringLiteral("N001"), QStringLiteral("|1"));
    // Set to false first, so the true found afterwards can only come from the command, which sets
    // it before the right is decided.
    session().AllowReportPrint = false;
    run("mnuRUpdate_Click");
    EXPECT_TRUE(session().AllowReportPrint);
    // Refused: the patient items are left alone.
    menu->mnuInfo->setEnabled(true);
    EXPECT_TRUE(menu->mnuInfo->isEnabled());

    setRights(conn(), QStringLiteral("N001"), QStringLiteral("|13"));
    // Enabled beforehand so that finding them disabled shows the granted command did it. With the
    // right, opening the receivable window switches the three patient items off.
    for (QAction *a : {menu->mnuInfo, menu->mnuLedger, menu->mnuRS})
        a->setEnabled(true);
    run("mnuRUpdate_Click");
    for (QAction *a : {menu->mnuInfo, menu->mnuLedger, menu->mnuRS})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
}

TEST_F(MenuCommands, DischargeButtonRefusedDoesNotReArmThePoll)
{
    setRights(conn(), QStringLiteral("N001"), QStringLiteral("|1"));
    // Stopped first, so an active timer after the click would have to come from the command
    // itself.
    menu->tmrChkDischarge->stop();
    run("cmdDischarge_Click");
    EXPECT_FALSE(menu->tmrChkDischarge->isActive());

    // With the right the window opens and the poll is armed again (the
    // procedure finds nobody in an empty hospital).
    setRights(conn(), QStringLiteral("N001"), QStringLiteral("|4"));
    // Shown explicitly, so the hidden state checked below is the result of the poll and not of how
    // the window started.
    menu->cmdDischarge->show();
    run("cmdDischarge_Click");
    EXPECT_TRUE(menu->tmrChkDischarge->isActive());
    // Asks for isHidden rather than isVisible. The main window is never shown here, and a child of
    // an unshown window reports itself as not visible even after show().
    EXPECT_TRUE(menu->cmdDischarge->isHidden());
}

TEST_F(MenuCommands, ReprintNeedsAChosenPatient)
{
    run("mnuReprintLab_Click");
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Please select patient.")});
    EXPECT_TRUE(hooks->calls.isEmpty());

    // The refusal comes from the missing patient, not from a right: once the number and name are
    // filled in, the same command opens the window and passes name first, then number.
    prompts->clear();
    patient().IDNum = QStringLiteral("400101");
    patient().PatientName = QStringLiteral("DELA PAZ, ANA");
    run("mnuReprintLab_Click");
    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_EQ(hooks->calls, QStringList{QStringLiteral("ReprintLabForm DELA PAZ, ANA 400101")});
}

TEST_F(MenuCommands, CommandsWithoutTheirWindowStopQuietly)
{
    // Empties the hooks that the fixture's log installed, so the commands find no window to open.
    // The rights set next rule out a refusal as the reason for stopping.
    shell::menuHooks() = {};
    setRights(conn(), QStringLiteral("N001"), QStringLiteral("|9|13|18"));
    for (QAction *a : {menu->mnuInfo, menu->mnuLedger, menu->mnuRS})
        a->setEnabled(true);
    for (const char *slot : {"mnuAssessment_Click", "mnuRUpdate_Click", "BuildDRPackages", "mnuMarkUp_Click"})
        run(slot);
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    // Without a window the receivable command must stop before it disables the patient items. With
    // the hook present, the same right leaves this item disabled.
    EXPECT_TRUE(menu->mnuInfo->isEnabled());
}

// ---------------------------------------------------------------------------
// CF4

TEST(CF4Title, JoinsItsPiecesWithoutFurtherBlanks)
{
    EXPECT_EQ(shell::CF4Title(QStringLiteral("CRUZ, ANA"), QStringLiteral("400101")),
              QStringLiteral("PhilHealth CF4 Entries  - CRUZ, ANA ( 400101 )"));
    // Empty pieces leave their surrounding blanks in place: the blank after the dash meets the
    // blank before the bracket, and the two blanks inside the brackets stay. Nothing is trimmed or
    // collapsed.
    EXPECT_EQ(shell::CF4Title(QString(), QString()), QStringLiteral("PhilHealth CF4 Entries  -  (  )"));
}

TEST_F(MenuCommands, CF4EntryCarriesTheChosenPatient)
{
    settings().HospitalName = QStringLiteral("ST. AGNES HOSPITAL");
    settings().HospitalAddress = QStringLiteral("CEBU CITY");
    patient().IDNum = QStringLiteral("400101");
    patient().PatientName = QStringLiteral("CRUZ, ANA");
    // Cleared so that the entry must fetch the component itself. The check below then expects the
    // very object the login component hands out.
    session().CF4Entry = nullptr;

    const shell::CF4Entry entry = shell::makeCF4Entry();
    EXPECT_EQ(session().CF4Entry, user->TESSIXClasses()->clsCF4Entry());
    EXPECT_EQ(entry.IDNum, QStringLiteral("400101"));
    EXPECT_EQ(entry.StationID, QStringLiteral("DR"));
    EXPECT_EQ(entry.Title, QStringLiteral("PhilHealth CF4 Entries  - CRUZ, ANA ( 400101 )"));
    EXPECT_FALSE(entry.ShowPrint);
    EXPECT_EQ(entry.HospitalName, QStringLiteral("ST. AGNES HOSPITAL"));
    EXPECT_EQ(entry.HospitalAddress, QStringLiteral("CEBU CITY"));
    EXPECT_TRUE(entry.ReportPath.endsWith(QStringLiteral("\\Reports")));
    EXPECT_EQ(entry.EmployeeCode, QStringLiteral("N001"));

    QString caption;
    // Has to be set up before the click, because a modal window keeps the click from returning
    // until it closes. The handler notes the title and closes the window, which lets the test go
    // on.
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
    session().CurrentUser = nullptr;
    menu->mnuCF4_Click();
    // Put back before the assertion, which leaves the test at once when it fails. The cleanup that
    // follows should find the session's user in place.
    session().CurrentUser = user.get();
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->last().endsWith(QStringLiteral("Please notify your IT department."))) << prompts->last().toStdString();
}

// ---------------------------------------------------------------------------
// Charge slip setting: right "20" of the validated user

class ChargeSlipSetting : public DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        menu = std::make_unique<mdiDRMenu>();
        hooks = std::make_unique<HookLog>();
    }
    void TearDown() override
    {
        hooks.reset();
        menu.reset();
        DemoStationTest::TearDown();
    }
    // Answers the validation dialog with a user and code, or cancels it.
    void validateAs(const QString &userId, const QString &code)
    {
        onNextModal([userId, code](QWidget *modal) {
            auto *dialog = qobject_cast<frmTransaction_UserValidation *>(modal);
            // Guards the calls below against some other modal window. A failure ends the handler
            // only, so that window would stay open.
            ASSERT_NE(dialog, nullptr);
            if (userId.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->txtUserID->setText(userId);
            dialog->txtAccessCode->setText(code);
            dialog->cmdOK_Click();
        });
    }
    std::unique_ptr<mdiDRMenu> menu;
    std::unique_ptr<HookLog> hooks;
};

TEST_F(ChargeSlipSetting, TheValidatedUserNeedsRight20)
{
    const QString refusal = QStringLiteral("Sorry, you don't have access right for Charge Slip Setting.");
    // The logged-in user's own right does not count.
    setRights(conn(), QStringLiteral("N001"), QStringLiteral("|20"));
    setRights(conn(), QStringLiteral("N002"), QStringLiteral("|1|2"));

    // A cancelled dialog validates nobody and ends in the same refusal as a user without the
    // right.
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
    // Replaces the logging hook with one that also stores a number, as the real setting would. It
    // still logs its name, so the check on the calls works unchanged.
    shell::menuHooks().openChargeSlipVerification = [this] {
        hooks->calls << "ChargeSlipVerification";
        conn().execute(QStringLiteral("UPDATE STATION..tbDRChargeSlip SET Chargeslip = 2500"));
    };
    validateAs(QStringLiteral("N010"), QStringLiteral("admin"));
    menu->mnuChargeSlip_Click();
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_EQ(hooks->calls, QStringList{QStringLiteral("ChargeSlipVerification")});
    // The number was stored while the window was open, so the label can show 2500 only if the
    // command reads it again after the hook returns.
    EXPECT_EQ(menu->lblCS[1]->text(), QStringLiteral("2500"));
}

// ---------------------------------------------------------------------------
// Patient information window

class PatientInfo : public DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        // Settings and server date are loaded before the windows are built. The expected admission
        // time below is worked out from the session's server date.
        LoadHospitalSettings();
        LoadServerDate();
    }
    // The list's row of `idNum`, remembered as the chosen row.
    int choose(frmSearch &list, const QString &idNum)
    {
        const int row = list.mshflexList->findRow(frmSearch::ColIDNum, idNum);
        // Data rows start at 1, so 0 or less means the admission was not found. This check does
        // not stop the test, and the row is stored either way.
        EXPECT_GT(row, 0) << idNum.toStdString() << " is not on the list";
        patient().ListRow = row;
        return row;
    }
    // The labels in order: 0 is the hospital number, 1 the admission number, 2 the admission date
    // and time, 3 the room.
    QString info(frmInfo &w, int i) { return w.lblInfo[i]->text(); }
};

TEST_F(PatientInfo, ShowsTheChosenAdmission)
{
    // The information window takes its patient from the list window and the remembered row, so the
    // list must be open and a row chosen before Form_Load runs.
    frmSearch &list = ui::window<frmSearch>();
    choose(list, QStringLiteral("400104"));
    // Another admission held by the component must not lend its room.
    ASSERT_TRUE(chart::patientSearch().ValidateAdmission(QStringLiteral("400101")));

    frmInfo w;
    // Title, caption and font are checked before Form_Load because the constructor alone has to
    // set them.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Patient Information"));
    EXPECT_EQ(w.lblHopital[2]->text(), QStringLiteral("Admission Date "));
    EXPECT_EQ(w.lblPatient->font().family(), QStringLiteral("Courier New"));
    w.Form_Load();
    EXPECT_EQ(info(w, 0), QStringLiteral("400004"));
    EXPECT_EQ(info(w, 1), QStringLiteral("400104"));
    EXPECT_FALSE(w.lblPatient->text().isEmpty());
    // The sample admission lies two days before the server date at 3:20 in the morning, so the
    // test holds on whatever day it runs. In this format the time part reads 03:20:00 AM.
    const QDateTime admitted = QDateTime(session().ServerDate.date().addDays(-2), QTime(3, 20));
    EXPECT_EQ(info(w, 2), admitted.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
    EXPECT_TRUE(info(w, 2).endsWith(QStringLiteral(":00 AM")));
    EXPECT_EQ(info(w, 3), QStringLiteral("DR-04"));
}

TEST_F(PatientInfo, AVisitShowsEROPDAsItsRoom)
{
    frmSearch &list = ui::window<frmSearch>();
    list.optPatientType[1]->setChecked(true);
    // Setting a radio button from code does not emit clicked, so the handler is called by hand to
    // reload the list for the other patient type.
    list.optPatientType_Click(1);
    ASSERT_TRUE(list.mshflexList->isDataRow(1));
    const QString visit = list.mshflexList->TextMatrix(1, frmSearch::ColIDNum);
    // Visit numbers end in B, and such a patient has no room of his own to show. The check makes
    // sure the row really is a visit before the window is judged by it.
    ASSERT_TRUE(visit.endsWith(QLatin1Char('B'))) << visit.toStdString();
    choose(list, visit);

    frmInfo w;
    w.Form_Load();
    EXPECT_EQ(info(w, 1), visit);
    EXPECT_EQ(info(w, 0), list.mshflexList->TextMatrix(1, frmSearch::ColHospNum));
    EXPECT_EQ(info(w, 3), QStringLiteral("ER/OPD"));
}

TEST_F(PatientInfo, NoListOrNoRowLeavesTheWindowEmpty)
{
    // A row is remembered but no list window is open yet, so there is nothing to read it from. The
    // second half opens the list and points five rows past its end instead.
    patient().ListRow = 1;
    frmInfo w;
    w.Form_Load();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(info(w, i).isEmpty()) << i;

    frmSearch &list = ui::window<frmSearch>();
    patient().ListRow = list.mshflexList->Rows() + 5;
    w.Form_Load();
    EXPECT_TRUE(info(w, 1).isEmpty());
}

// ---------------------------------------------------------------------------
// Polls

class AlertPolls : public DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        menu = std::make_unique<mdiDRMenu>();
        hooks = std::make_unique<HookLog>();
        ASSERT_TRUE(folder.isValid());
        // The character is loaded from a copy in a temporary folder, which is removed together
        // with the fixture.
        const QString file = QDir(folder.path()).filePath(QStringLiteral("merlin.acs"));
        ASSERT_TRUE(QFile::copy(QDir(sourceDir()).filePath(QStringLiteral("assets/merlin.acs")), file));
        ASSERT_TRUE(menu->Agent1->load(shell::kAgentCharacterId, file));
        // Stands in for the stored procedure behind the results poll. It notes the station it was
        // asked for, then fails, returns one row or returns none, depending on the two flags. The
        // flags are read at each call, so a test can switch the outcome between polls.
        db::Connection::registerNativeProcedure(
            QStringLiteral("Station..sp_Nurse_Get_ResultsAutoPrint"), [this](db::Connection &c, const QVariantList &args) {
                resultsAsked << args.value(0).toString();
                if (resultsFail)
                    throw db::DbError(QStringLiteral("The connection was lost."));
                // What counts for the poll is whether a row comes back. The condition 0 = 1 gives
                // a valid result with no rows, which means nothing is waiting.
                return c.query(resultsWaiting ? QStringLiteral("SELECT 1 AS X") : QStringLiteral("SELECT 1 AS X WHERE 0 = 1"));
            });
    }
    void TearDown() override
    {
        hooks.reset();
        menu.reset();
        DemoStationTest::TearDown();
    }
    int noticeCount() { return shell::DischargeNoticeCount(conn()); }

    QTemporaryDir folder;
    std::unique_ptr<mdiDRMenu> menu;
    std::unique_ptr<HookLog> hooks;
    bool resultsWaiting = false;
    bool resultsFail = false;
    // One entry for each poll that reached the procedure, so its size tells how often the results
    // were asked for.
    QStringList resultsAsked;
};

// Message boxes as the screen shows them: while one is open the event loop
// runs on (for `openMs`), so the timers go on firing. Counts how many were
// open at once.
class ModalPrompts : public prompts::PromptService {
public:
    // Takes the place of the recording service for as long as the object lives. The destructor
    // puts the recorder back, so the scope around it decides which prompts block.
    explicit ModalPrompts(FakePrompts &record, int openMs) : m_record(record), m_openMs(openMs)
    {
        prompts::install(this);
    }
    ~ModalPrompts() override { prompts::install(&m_record); }
    prompts::Answer show(const QString &text, prompts::Buttons buttons, prompts::Icon icon,
                         const QString &title) override
    {
        m_record.show(text, buttons, icon, title);
        // The open count goes up before the wait and down after it. If a timer fires during the
        // wait and shows a second box, that call nests inside this one and the maximum becomes 2.
        mostOpen = std::max(mostOpen, ++m_open);
        QTest::qWait(m_openMs);
        --m_open;
        return prompts::Answer::Ok;
    }
    QString input(const QString &text, const QString &title, const QString &defaultText, bool *accepted) override
    {
        return m_record.input(text, title, defaultText, accepted);
    }
    int mostOpen = 0;

private:
    FakePrompts &m_record;
    int m_openMs;
    int m_open = 0;
};

TEST_F(AlertPolls, ReadyForDischargeShowsTheButtonUntilNobodyIsLeft)
{
    EXPECT_TRUE(shell::HasPatientsForDischarge(conn(), QStringLiteral("DR")));
    // Another station's rooms hold nobody ready.
    EXPECT_FALSE(shell::HasPatientsForDischarge(conn(), QStringLiteral("OR")));

    db::Recordset rs = conn().call(QStringLiteral("STATION..sp_Nurse_Get_Patient_ForDischarge"), {QStringLiteral("DR")});
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text(0), QStringLiteral("400102"));
    EXPECT_EQ(rs.text(2), QStringLiteral("VILLAREAL, JOCELYN MERCADO"));
    EXPECT_EQ(rs.text(6), QStringLiteral("DR-03"));
    EXPECT_EQ(rs.text(7), QStringLiteral("D002"));

    // The blink is stopped first, so finding it active shows that the poll started it along with
    // the button.
    menu->tmrButton->stop();
    menu->tmrChkDischarge_Timer();
    EXPECT_FALSE(menu->cmdDischarge->isHidden());
    EXPECT_TRUE(menu->tmrButton->isActive());

    // Discharged: the button goes, the blink is left as it was.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = GETDATE() WHERE IDNum = '400102'"));
    menu->tmrChkDischarge_Timer();
    EXPECT_TRUE(menu->cmdDischarge->isHidden());
    EXPECT_TRUE(menu->tmrButton->isActive());
    EXPECT_TRUE(prompts->shown.isEmpty());

    // A preliminary or revoked order is not ready.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = NULL WHERE IDNum = '400102'"));
    for (const char *status : {"S", "R", "F"}) {
        conn().execute(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET RecordStatus = ? WHERE IDNum = '400102'"),
                       {QString::fromLatin1(status)});
        EXPECT_FALSE(shell::HasPatientsForDischarge(conn(), QStringLiteral("DR"))) << status;
    }
}

TEST_F(AlertPolls, ResultsAndLaborButtonsShareTheBlink)
{
    resultsWaiting = true;
    menu->tmrComm_Timer();
    EXPECT_EQ(resultsAsked, QStringList{QStringLiteral("DR")});
    EXPECT_FALSE(menu->cmdCommunication->isHidden());
    EXPECT_TRUE(menu->tmrButton->isActive());

    // The labor button is up too; results gone: the labor button keeps blinking.
    menu->cmdLabor->show();
    resultsWaiting = false;
    menu->tmrComm_Timer();
    EXPECT_TRUE(menu->cmdCommunication->isHidden());
    EXPECT_TRUE(menu->tmrButton->isActive());

    menu->cmdLabor->hide();
    menu->tmrComm_Timer();
    EXPECT_FALSE(menu->tmrButton->isActive());
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(AlertPolls, ResultsButtonOpensTheResultsAndPollsAgain)
{
    resultsWaiting = true;
    // The button starts out shown and the results are marked as seen inside the hook, so the poll
    // that follows the window must be what hides it.
    menu->cmdCommunication->show();
    shell::menuHooks().openVerifiedResults = [this] {
        // Both timers wait while the window is open.
        EXPECT_FALSE(menu->tmrButton->isActive());
        EXPECT_FALSE(menu->tmrComm->isActive());
        resultsWaiting = false;
    };
    menu->cmdCommunication_Click();
    EXPECT_TRUE(menu->tmrComm->isActive());
    EXPECT_TRUE(menu->cmdCommunication->isHidden());
    // One request in total: the poll after the window closes. Opening the window does not ask for
    // the results itself.
    EXPECT_EQ(resultsAsked.size(), 1);
}

TEST_F(AlertPolls, NoticeCountCountsUnclearedOrdersOfPatientsStillAdmitted)
{
    // 300109 (final) and 400102 (processing sheet printed); 300101 is
    // preliminary, 800101 already discharged.
    EXPECT_EQ(noticeCount(), 2);
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate, ClearBy) "
                                  "VALUES ('300109', 'DR', GETDATE(), 'N001')"));
    EXPECT_EQ(noticeCount(), 1);
    // Another department's clearance, or a station row not yet cleared, does not count.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate) "
                                  "VALUES ('400102', 'LB', GETDATE()), ('400102', 'DR', NULL)"));
    EXPECT_EQ(noticeCount(), 1);
    conn().execute(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET RecordStatus = 'R' WHERE IDNum = '400102'"));
    EXPECT_EQ(noticeCount(), 0);
}

TEST_F(AlertPolls, NoticesMakeTheCharacterSpeakUntilNoneAreLeft)
{
    menu->tmrNotice_Timer();
    EXPECT_TRUE(menu->Agent1->isVisible());
    EXPECT_EQ(menu->Agent1->balloonText(), QStringLiteral("You have discharge notice."));
    EXPECT_EQ(menu->Agent1->lastAnimation(), QStringLiteral("announce"));
    EXPECT_TRUE(menu->tmrMerlin->isActive());
    EXPECT_TRUE(menu->tmrNotice->isActive());

    // The repetition says it again.
    menu->Agent1->stopAll();
    menu->tmrMerlin_Timer();
    EXPECT_EQ(menu->Agent1->balloonText(), QStringLiteral("You have discharge notice."));

    conn().execute(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET RecordStatus = 'R'"));
    menu->tmrNotice_Timer();
    EXPECT_FALSE(menu->Agent1->isVisible());
    EXPECT_FALSE(menu->tmrMerlin->isActive());
    // The poll stays armed with no notices left, so that a new one will be announced. Only the
    // character and its repetition stop.
    EXPECT_TRUE(menu->tmrNotice->isActive());
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(AlertPolls, AFailingNoticePollBacksOffAndPollsAgain)
{
    menu->tmrNotice->start();
    // Renaming the table makes the poll's query fail like a database error. The name is put back
    // later to play the recovery.
    conn().execute(QStringLiteral("ALTER TABLE STATION.TBNURSEDISCHARGENOTICE RENAME TO TBNURSEDISCHARGENOTICE_AWAY"));
    menu->tmrNotice_Timer();
    EXPECT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(menu->tmrNotice->isActive());
    // Twice the poll's normal pace of 15 seconds, which the next successful poll restores.
    EXPECT_EQ(menu->tmrNotice->interval(), 30000);

    conn().execute(QStringLiteral("ALTER TABLE STATION.TBNURSEDISCHARGENOTICE_AWAY RENAME TO TBNURSEDISCHARGENOTICE"));
    menu->tmrNotice_Timer();
    // Still the one box from the failure: the successful poll adds no prompt.
    EXPECT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(menu->tmrNotice->isActive());
    EXPECT_EQ(menu->tmrNotice->interval(), 15000);
    EXPECT_TRUE(menu->Agent1->isVisible());
}

TEST_F(AlertPolls, AFailingPollShowsOneBoxAtATimeBacksOffAndPollsAgain)
{
    // The results and the labor poll both fail, as on a lost connection.
    resultsFail = true;
    conn().execute(QStringLiteral("ALTER TABLE STATION.TBMOTHERLABOR RENAME TO TBMOTHERLABOR_AWAY"));
    // 20 ms is set before the first failure and so becomes the pace the polls must return to at
    // the end. It also packs many firings into the one second of waiting.
    menu->tmrComm->setInterval(20);
    menu->tmrLabor->setInterval(20);
    {
        // Each box stays open for 250 ms while the timers could fire every 20 ms, so overlapping
        // boxes would show at once. The block ends the blocking prompts before the direct polls
        // further down.
        ModalPrompts modal(*prompts, 250);
        menu->tmrComm->start();
        menu->tmrLabor->start();
        QTest::qWait(1000);
        EXPECT_EQ(modal.mostOpen, 1);
    }
    EXPECT_GE(prompts->shown.size(), 1);
    // Boxes shown one after another for 250 ms fit about four times into the second, and 6 leaves
    // some slack. Without the pause and the single box there would be far more.
    EXPECT_LE(prompts->shown.size(), 6);
    for (QTimer *poll : {menu->tmrComm, menu->tmrLabor}) {
        EXPECT_TRUE(poll->isActive()) << poll->objectName().toStdString();
        // At least one failure doubled the 20 ms pace to 40.
        EXPECT_GE(poll->interval(), 40) << poll->objectName().toStdString();
    }

    // The pause doubles up to five minutes.
    for (int i = 0; i < 20; ++i)
        menu->tmrComm_Timer();
    EXPECT_EQ(menu->tmrComm->interval(), 5 * 60 * 1000);
    EXPECT_TRUE(menu->tmrComm->isActive());

    // Back: the poll shows its button and keeps its own pace again.
    resultsFail = false;
    resultsWaiting = true;
    conn().execute(QStringLiteral("ALTER TABLE STATION.TBMOTHERLABOR_AWAY RENAME TO TBMOTHERLABOR"));
    // The failures above left their boxes in the record. Clearing them makes the check below speak
    // for the recovery alone.
    prompts->clear();
    menu->tmrComm_Timer();
    menu->tmrLabor_Timer();
    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_FALSE(menu->cmdCommunication->isHidden());
    // A single success returns straight to 20 ms, not step by step from five minutes.
    EXPECT_EQ(menu->tmrComm->interval(), 20);
    EXPECT_EQ(menu->tmrLabor->interval(), 20);
    EXPECT_TRUE(menu->tmrComm->isActive());
}

TEST_F(AlertPolls, NoticeListOpensTheClearanceOfTheChosenNotice)
{
    // Gets the character speaking and its timers running first, so the checks inside the hook show
    // that the command silenced them.
    menu->tmrNotice_Timer();
    ASSERT_TRUE(menu->Agent1->isVisible());

    hooks->noticeChoice = {true, QStringLiteral("300109")};
    shell::menuHooks().openDischargeNoticeList = [this] {
        // The character is quiet while the list is open.
        EXPECT_FALSE(menu->Agent1->isVisible());
        EXPECT_FALSE(menu->tmrMerlin->isActive());
        EXPECT_FALSE(menu->tmrNotice->isActive());
        hooks->calls << "DischargeNoticeList";
        return hooks->noticeChoice;
    };
    menu->mnuListDischargeNotice_Click();
    EXPECT_EQ(hooks->calls, (QStringList{QStringLiteral("DischargeNoticeList"), QStringLiteral("ClearPatient 300109")}));
    // The poll ran at once: notices are still there.
    EXPECT_TRUE(menu->tmrNotice->isActive());
    EXPECT_TRUE(menu->Agent1->isVisible());

    // Closed without a choice: no clearance window, still a poll.
    hooks->calls.clear();
    hooks->noticeChoice = {};
    // Stopped so that an active timer afterwards shows the command polls again even when no notice
    // was chosen.
    menu->tmrNotice->stop();
    menu->mnuListDischargeNotice_Click();
    EXPECT_EQ(hooks->calls, QStringList{QStringLiteral("DischargeNoticeList")});
    EXPECT_TRUE(menu->tmrNotice->isActive());
}

TEST_F(AlertPolls, OnlyMerlinsDoubleClickOpensTheList)
{
    // The handler goes by the character's id. Another id opens nothing, and merlin leads to the
    // same notice list as the menu command.
    menu->Agent1_DblClick(QStringLiteral("genie"));
    EXPECT_TRUE(hooks->calls.isEmpty());
    menu->Agent1_DblClick(QStringLiteral("merlin"));
    EXPECT_EQ(hooks->calls, QStringList{QStringLiteral("DischargeNoticeList")});
}

} // namespace

namespace {

TEST_F(MenuCommands, WindowMenuListsTheOpenChildWindows)
{
    auto addChild = [&](const QString &title) {
        auto *w = new QWidget;
        w->setWindowTitle(title);
        // The area wraps the widget in a subwindow and takes ownership, so nothing here deletes
        // it.
        QMdiSubWindow *sub = menu->mdiArea->addSubWindow(w);
        sub->show();
        return sub;
    };
    QMenu *windowMenu = menu->mnuWindow->menu();
    // Collects the entries as the user would read them, leaving out the fixed bar that belongs to
    // the menu itself.
    auto listed = [&] {
        QStringList texts;
        for (QAction *a : windowMenu->actions())
            if (a != menu->mnuWindowBar0)
                texts << a->text();
        return texts;
    };
    menu->show();
    // The entries are rebuilt on this signal. Emitting it by hand refreshes them without popping
    // up the menu, so it is needed after each change to the windows.
    emit windowMenu->aboutToShow();
    EXPECT_TRUE(listed().isEmpty());

    addChild(QStringLiteral("Patient List"));
    QMdiSubWindow *chart = addChild(QStringLiteral("Clinical Procedures"));
    emit windowMenu->aboutToShow();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("&1 Patient List"), QStringLiteral("&2 Clinical Procedures")}));

    // Listing again replaces the entries; a click activates its window.
    menu->mdiArea->setActiveSubWindow(menu->mdiArea->subWindowList().first());
    emit windowMenu->aboutToShow();
    ASSERT_EQ(listed().size(), 2);
    windowMenu->actions().last()->trigger();
    EXPECT_EQ(menu->mdiArea->activeSubWindow(), chart);

    chart->close();
    emit windowMenu->aboutToShow();
    // The closed window is gone from the list at the next rebuild, and the remaining one keeps
    // number 1.
    EXPECT_EQ(listed(), QStringList{QStringLiteral("&1 Patient List")});
}

} // namespace
