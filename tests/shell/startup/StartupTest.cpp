/*
 * Runs the main window through start-up, use and shut-down against a test database and checks what
 * the user, the session and the log table see. Each test seeds the hospital and setup rows, may
 * swap components in the shared registry, and only then builds the window and starts it, because
 * start-up reads those settings and creates the components. Results are read from the recorded
 * prompts, the shared session, the status bar, menus and timers. Release order is followed through
 * a string log that the recording components and the login's deleter append to. The action that
 * would end the process is replaced by a counter, so that path can be tested too.
 */
#include "support/TestSupport.h"

#include "chart/frmSearch.h"
#include "platform/db/Connection.h"
#include "platform/ui/Formats.h"
#include "wider/InputHelpers.h"
#include "platform/ui/WindowRegistry.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "shell/ComponentRegistry.h"
#include "shell/Subsystems.h"
#include "shell/mdiDRMenu.h"
#include "wider/CurrentUser.h"
#include "wider/ICDCodeSearch.h"
#include "wider/Labresultviewer.h"
#include "wider/PatientCard.h"
#include "wider/RVS.h"
#include "wider/clsChargeSlip.h"
#include "wider/clsCodeSearch.h"
#include "wider/clsConfinement.h"
#include "wider/clsConfinementResults.h"
#include "wider/clsDrug.h"
#include "wider/clsIssuedMedicines.h"
#include "wider/clsListDrugs.h"
#include "wider/clsListGeneric.h"
#include "wider/clsPatientSearch.h"
#include "wider/clsRequest.h"
#include "wider/clsResults.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace testsupport;
using prompts::Icon;

namespace {

// Three groups of digits and nothing else: 1.0.12 matches, 1.0 or 1.0.12b does not.
const QString kVersionPattern = QStringLiteral("^\\d+\\.\\d+\\.\\d+$");

// A nursing-activity component that notes when it is ended.
template <class Base>
class TerminateRecorder : public Base {
public:
    // The log is borrowed from the fixture and must outlive the component.
    TerminateRecorder(QStringList *log, QString label) : m_log(log), m_label(std::move(label)) {}
    void Class_Terminate() override
    {
        // Noted before the base class ends, so the entry stands ahead of anything that ending sets
        // off, the release entry included.
        m_log->append(QStringLiteral("terminate ") + m_label);
        Base::Class_Terminate();
    }

private:
    QStringList *m_log;
    QString m_label;
};

// Answers false without throwing: the quiet refusal, after which start-up carries on with the
// later components unconnected.
class RefusingPatientSearch : public clsPatientSearch {
public:
    bool InitConnection(db::Connection &, const QString &) override { return false; }
};

// Throws where the class above returns false. Start-up treats this as a real failure: it warns and
// shuts down.
class FailingPatientSearch : public clsPatientSearch {
public:
    bool InitConnection(db::Connection &, const QString &) override
    {
        throw db::DbError(QStringLiteral("The network link to the server was lost."));
    }
};

// Refuses further down the chain than the patient search, so the components ahead of it are
// already connected when the chain stops.
class RefusingPatientCard : public PatientCard {
public:
    bool InitConnect(const QString &) override { return false; }
};

// Gives each test its own program folder, lock folder and window, and puts the shared registry and
// the program-end action back afterwards, since both outlive a single test.
class ShellTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        // Done here as well as in TearDown(), so a test starts from the default components
        // whatever ran before it.
        shell::ComponentRegistry::instance().restoreDefaults();
        m_savedEnd = shell::programEndAction();
        // Counts instead of ending the process. As the replacement returns, code that calls it
        // carries on to its next statement.
        shell::programEndAction() = [this] { ++programEnds; };
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(lockFolder.isValid());
        // Start-up refuses without these two files; the refusal tests take one away again with
        // removeAsset().
        copyAsset(QStringLiteral("merlin.acs"));
        copyAsset(QStringLiteral("Main Menu1.jpg"));
        user->Initial = QStringLiteral("JMD");
        user->EmployeeName = QStringLiteral("Dela Cruz, Juana M");
        user->ServerName = QStringLiteral("DBSERVER01");
    }

    void TearDown() override
    {
        // The window goes first: releasing its login and its recorded components still writes to
        // the log and uses the fixture's user.
        menu.reset();
        shell::programEndAction() = m_savedEnd;
        shell::ComponentRegistry::instance().restoreDefaults();
        StationTest::TearDown();
    }

    void copyAsset(const QString &name)
    {
        const QString source = QDir(sourceDir()).filePath(QStringLiteral("assets/") + name);
        ASSERT_TRUE(QFile::copy(source, QDir(folder.path()).filePath(name))) << name.toStdString();
    }
    void removeAsset(const QString &name) { QFile::remove(QDir(folder.path()).filePath(name)); }

    // The fixture's logged-in user, handed to the window without giving it away.
    std::shared_ptr<clsCurrentUser> loggedIn()
    {
        // The deleter writes a log entry and deletes nothing, because the fixture keeps ownership
        // of the user. The entry appears when the last copy of this pointer is dropped, which is
        // how the tests see when the window lets go of the login.
        return std::shared_ptr<clsCurrentUser>(user.get(), [this](clsCurrentUser *) {
            log << QStringLiteral("release CurrentUser");
        });
    }

    mdiDRMenu &newMenu(std::shared_ptr<clsCurrentUser> login = {})
    {
        // Builds and configures the window without starting it, so a test can hold the lock,
        // connect the subsystems or look at the bare menus before startUp().
        menu = std::make_unique<mdiDRMenu>();
        menu->setProgramFolder(folder.path());
        menu->setInstanceLockFolder(lockFolder.path());
        // An empty pointer means the fixture's logged-in user. A test of a failed log-in passes a
        // clsCurrentUser of its own, which has no connection.
        menu->setLoggedInUser(login ? login : loggedIn());
        return *menu;
    }

    bool start() { return newMenu().startUp(); }

    void hospital(const QString &site, bool generic = false, bool nurseDischarge = false)
    {
        // Adds a row and replaces none, so a test that calls this repeatedly has to delete the
        // earlier row first. The server name MTS01 written here is the value the component tests
        // look for later.
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo "
                                      "(Company, Address1, Bygeneric, MTSServerName, clientname, IsAllowNurseToDischarge) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("Sample General Hospital"), QStringLiteral("1 Main Street"), generic ? 1 : 0,
                        QStringLiteral("MTS01"), site, nurseDischarge ? 1 : 0});
    }
    void nurseSetup(const QString &field, const QString &value)
    {
        // Rows are written with status '1'. They must be in place before start() for start-up to
        // act on them.
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                       {field, value});
    }

    // Registers `T` under `progId`, noting its release as "release <label>".
    template <class T>
    void recordRelease(const QString &progId, const QString &label)
    {
        // A single label is a list of one, so every object made under the ProgID carries it.
        recordRelease<T>(progId, QStringList{label});
    }
    // Several objects of one ProgID, labelled in creation order.
    template <class T>
    void recordRelease(const QString &progId, const QStringList &labels)
    {
        // The counter is shared because the factory is stored as a std::function and may be
        // copied; the copies must go on counting together.
        auto created = std::make_shared<int>(0);
        shell::ComponentRegistry::instance().add<T>(progId, std::function<std::shared_ptr<T>()>([this, labels, created] {
            // Takes the next label and stays on the last one when they run out. With {DrugList,
            // ItemList} the first object takes index 0, the second index 1, and a third would take
            // min(2, 1) = 1, ItemList again.
            const QString label = labels.value(qMin((*created)++, int(labels.size()) - 1));
            // The entry is written just before the delete, so it marks the moment the last owner
            // let go.
            return std::shared_ptr<T>(makeRecorded<T>(label), [this, label](T *p) {
                log << QStringLiteral("release ") + label;
                delete p;
            });
        }));
    }
    template <class T>
    T *makeRecorded(const QString &label)
    {
        // Decided at compile time: TerminateRecorder overrides Class_Terminate(), which it needs
        // from its base, so components outside WardActivityComponent are created plain and log
        // their release only.
        if constexpr (std::is_base_of_v<WardActivityComponent, T>)
            return new TerminateRecorder<T>(&log, label);
        else
            return new T;
    }

    int loginRows()
    {
        // The condition travels in the table text. It picks out log-in rows, so other entries in
        // the station log do not disturb the count.
        return count(QStringLiteral("STATION..tbStationLogs WHERE Remarks LIKE 'Log In:%'"));
    }

    QTemporaryDir folder;
    QTemporaryDir lockFolder;
    std::unique_ptr<mdiDRMenu> menu;
    // How often the program-end action ran. An ordinary refusal or shut-down leaves it at 0; a
    // component that cannot be created makes it 1.
    int programEnds = 0;
    // Release and terminate entries in the order they happened. Recorders and deleters hold its
    // address or the fixture's, so the window must not outlive it.
    QStringList log;

private:
    // The action that was in place before SetUp() replaced it.
    std::function<void()> m_savedEnd;
};

// ---------------------------------------------------------------------------
// Refusals before the session: a second copy, no login, no character, no
// connection, no picture

struct Refusal {
    // The name selects the fault the test body sets up, so it has to match one of the strings
    // compared there.
    const char *name;
    const char *expected;
};
// GoogleTest finds this overload by the argument's type and prints the name in place of the
// struct's raw bytes.
void PrintTo(const Refusal &r, std::ostream *os) { *os << r.name; }

class StartupRefusal : public ShellTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(StartupRefusal, ShowsItsWarningAndEndsBeforeTheSession)
{
    const QString which = QString::fromLatin1(GetParam().name);
    std::shared_ptr<clsCurrentUser> login;
    // This case needs the window before the fault, because the lock's path comes from the window
    // itself.
    if (which == QLatin1String("second copy")) {
        newMenu();
        // Stands for the running program. It is a local of this block, held while startUp() tries
        // for the same lock and freed when the block ends.
        QLockFile firstCopy(menu->instanceLockPath());
        // A timeout of 0 means one try without waiting. Were the lock not obtained here, the
        // refusal below would prove nothing.
        ASSERT_TRUE(firstCopy.tryLock(0));
        EXPECT_FALSE(menu->startUp());
    } else {
        if (which == QLatin1String("agent missing"))
            removeAsset(QStringLiteral("merlin.acs"));
        if (which == QLatin1String("picture missing"))
            removeAsset(QStringLiteral("Main Menu1.jpg"));
        if (which == QLatin1String("not connected")) {
            // The user gave up the login: the component has no connection.
            login = std::make_shared<clsCurrentUser>();
        }
        EXPECT_FALSE(newMenu(login).startUp());
    }

    // Exactly one prompt: the first refusal stops the start-up, so no later check adds a second
    // message.
    ASSERT_EQ(prompts->shown.size(), 1) << prompts->texts().join(" | ").toStdString();
    EXPECT_EQ(prompts->shown[0].text, QString::fromUtf8(GetParam().expected));
    EXPECT_EQ(prompts->shown[0].icon, Icon::Critical);
    EXPECT_EQ(prompts->shown[0].title, QStringLiteral("Warning"));
    // The rest shows that nothing of a session is left: no components, no running timer and no
    // log-in row. The end action was not used either, since a refusal is reported through
    // startUp() returning false.
    EXPECT_FALSE(menu->started());
    EXPECT_FALSE(session().SessionCreated);
    EXPECT_EQ(session().CurrentUser, nullptr) << "the login component is released by the unload";
    EXPECT_EQ(session().PatientSearch, nullptr);
    EXPECT_FALSE(menu->Timer1->isActive());
    EXPECT_EQ(loginRows(), 0);
    EXPECT_EQ(programEnds, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StartupRefusal,
    ::testing::Values(
        Refusal{"second copy", "Program is already loaded."},
        Refusal{"agent missing", "There's something wrong with Microsoft Agent Merlin.\n\nPlease make sure he's not missing."},
        Refusal{"not connected", "Connection failed. Please check if you are connected to the network."},
        Refusal{"picture missing", "The file 'Main Menu1.jpg' is missing.\n\nPlease notify your IT administrator."}),
    [](const auto &info) {
        // GoogleTest allows letters, digits and underscores in a parameter name, so "second copy"
        // becomes second_copy.
        QString name = QString::fromLatin1(info.param.name);
        return name.replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    });

TEST_F(ShellTest, MissingAgentIsReportedBeforeTheConnectionCheck)
{
    // Two faults at once, the absent file and a login without a connection. One prompt about the
    // file proves which check comes first.
    removeAsset(QStringLiteral("merlin.acs"));
    EXPECT_FALSE(newMenu(std::make_shared<clsCurrentUser>()).startUp());
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->last().startsWith(QStringLiteral("There's something wrong with Microsoft Agent Merlin.")));
}

TEST_F(ShellTest, TheLockIsFreedWhenTheProgramEnds)
{
    ASSERT_TRUE(start());
    // A second lock object on the same path plays the other copy of the program: refused while the
    // window runs, accepted after it closes.
    QLockFile other(menu->instanceLockPath());
    EXPECT_FALSE(other.tryLock(0)) << "a running copy holds the lock";
    menu->close();
    // The window object still exists here, so it is closing that frees the lock and not the
    // destructor.
    EXPECT_TRUE(other.tryLock(0));
}

// ---------------------------------------------------------------------------
// A successful start-up

TEST_F(ShellTest, StartUpFillsTheSessionCaptionStatusBarAndLog)
{
    hospital(QString());
    // A fixed server time lets the session's date and the status bar's long date be compared
    // exactly, whatever day the test runs.
    const QDateTime now(QDate(2024, 3, 5), QTime(9, 30, 0));
    conn().setFixedServerTime(now);

    ASSERT_TRUE(start()) << prompts->texts().join(" | ").toStdString();
    // A clean start says nothing, so any prompt is printed as the reason for the failure.
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->texts().join(" | ").toStdString();

    EXPECT_TRUE(QRegularExpression(kVersionPattern).match(mdiDRMenu::ProgramVersion()).hasMatch());
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Orvane Tessix - Delivery Room ") + mdiDRMenu::ProgramVersion());

    EXPECT_TRUE(session().SessionCreated);
    EXPECT_TRUE(session().AllowReportPrint);
    EXPECT_EQ(session().DepartmentCode, QStringLiteral("DR"));
    EXPECT_EQ(session().DepartmentName, QStringLiteral("Delivery Room"));
    EXPECT_EQ(session().ServerDate, now);
    EXPECT_EQ(session().CurrentUser, user.get());
    EXPECT_EQ(user->PasswordDeptCode, QStringLiteral("82"));
    // The window makes itself the parent of the login component's dialogs.
    EXPECT_EQ(user->hwndParentForm, menu.get());
    EXPECT_EQ(settings().HospitalName, QStringLiteral("Sample General Hospital"));
    // Start-up sets the timeout on the shared connection, so it holds for the queries made
    // afterwards through that connection.
    EXPECT_EQ(conn().commandTimeout(), 120);

    EXPECT_EQ(menu->StbErPanel(1)->text(), QStringLiteral("USER'S INITIAL "));
    EXPECT_EQ(menu->StbErPanel(2)->text(), QStringLiteral("JMD"));
    EXPECT_EQ(menu->StbErPanel(3)->text(), QStringLiteral("Dela Cruz, Juana M"));
    EXPECT_EQ(menu->StbErPanel(7)->text(), formats::formatLongDate(now.date()));
    EXPECT_EQ(menu->StbErPanel(8)->text(), QStringLiteral("Server Name : DBSERVER01"));
    EXPECT_FALSE(menu->StbErPanel(6)->text().isEmpty()) << "the clock runs";

    // One row is expected from a start-up, carrying the user in both Idnum and UserID and the
    // program version in the remarks.
    db::Recordset rs = conn().query(QStringLiteral("SELECT Idnum, Remarks, UserID, StationID, Transdate "
                                                   "FROM STATION..tbStationLogs"));
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text("Idnum"), QStringLiteral("N001"));
    EXPECT_EQ(rs.text("Remarks"), QStringLiteral("Log In: Version: ") + mdiDRMenu::ProgramVersion());
    EXPECT_EQ(rs.text("UserID"), QStringLiteral("N001"));
    EXPECT_EQ(rs.text("StationID"), QStringLiteral("DR"));

    // Timers: only Timer1 runs, once after a second; the alert buttons wait hidden.
    EXPECT_TRUE(menu->Timer1->isActive());
    EXPECT_TRUE(menu->Timer1->isSingleShot());
    EXPECT_EQ(menu->Timer1->interval(), 1000);
    // Each timer is paired with its interval in milliseconds. The intervals are set even though
    // the timers stand still, so switching a feature on needs no more than a start.
    const QList<QPair<QTimer *, int>> timers = {{menu->tmrComm, 5000},    {menu->tmrLabor, 5000},
                                                 {menu->tmrChkDischarge, 30000}, {menu->tmrButton, 50},
                                                 {menu->tmrNotice, 15000}, {menu->tmrMerlin, 15000}};
    for (const auto &[timer, interval] : timers) {
        EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
        EXPECT_EQ(timer->interval(), interval) << timer->objectName().toStdString();
    }
    // isHidden() is asked because the window itself is never shown here: isVisible() would be
    // false for these buttons even if they were meant to appear.
    for (QPushButton *button : {menu->cmdCommunication, menu->cmdLabor, menu->cmdDischarge})
        EXPECT_TRUE(button->isHidden()) << button->objectName().toStdString();

    // Menus with every switch off.
    EXPECT_FALSE(menu->mnuMICU->isVisible());
    // An action's visibility is its own flag, so unlike a widget's it can be read without showing
    // the window.
    EXPECT_TRUE(menu->mnuPriceList->isVisible());
    EXPECT_TRUE(menu->mnuProcedureSupplies->isVisible());
    EXPECT_FALSE(menu->mnuReprintLab->isVisible());
    EXPECT_FALSE(menu->mnuCF4->isVisible());
    EXPECT_FALSE(menu->mnuClinical->isVisible());
    EXPECT_FALSE(menu->mnuLabor->isVisible());
    EXPECT_FALSE(menu->mnuMarkUp->isVisible());
    EXPECT_TRUE(menu->mnuDeliveryList->isEnabled());
    EXPECT_EQ(session().CF4Entry, nullptr);
}

TEST_F(ShellTest, AFailingStepAfterThePictureEndsWithAWarningAndShutsDown)
{
    hospital(QString());
    // A component created before the failing step; its entries show whether the shut-down reached
    // what already existed.
    recordRelease<clsResults>(QStringLiteral("WardActivity.clsResults"), QStringLiteral("NurseResults"));
    // The default stays registered for other ProgIDs; under this one, CreateComponent now receives
    // the subclass that throws while connecting.
    shell::ComponentRegistry::instance().add<clsPatientSearch, FailingPatientSearch>(QStringLiteral("PatientRegistry.clsPatientSearch"));

    EXPECT_FALSE(start());
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->last().contains(QStringLiteral("The network link to the server was lost.")))
        << prompts->last().toStdString();
    EXPECT_EQ(prompts->shown[0].icon, Icon::Critical);
    EXPECT_EQ(prompts->shown[0].title, QStringLiteral("Warning"));
    EXPECT_EQ(programEnds, 0);
    EXPECT_FALSE(menu->Timer1->isActive());
    EXPECT_EQ(session().CurrentUser, nullptr);
    // The same order as a normal shut-down: the component is ended, then released, and the login
    // goes after it. This is what separates a failing step from a component that cannot be
    // created, where no unload takes place.
    EXPECT_EQ(log.join(QLatin1Char('|')),
              QStringLiteral("terminate NurseResults|release NurseResults|release CurrentUser"));
}

// ---------------------------------------------------------------------------
// Server name panel

struct ServerCase {
    // hide stands for the HideServerIP switch; live and test are the two configured servers, and
    // an empty string means that no row is written for it.
    const char *label;
    bool hide;
    const char *server;
    const char *live;
    const char *test;
    const char *expected;
};
void PrintTo(const ServerCase &c, std::ostream *os) { *os << c.label; }

class ServerPanel : public ShellTest, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(ServerPanel, ShowsTheServerOrItsRole)
{
    const ServerCase &c = GetParam();
    // A setting that is off or empty gets no row at all, so these cases also cover setup rows that
    // do not exist.
    if (c.hide)
        nurseSetup(QStringLiteral("HideServerIP"), QStringLiteral("1"));
    if (*c.live)
        nurseSetup(QStringLiteral("LiveServerIP"), QString::fromLatin1(c.live));
    if (*c.test)
        nurseSetup(QStringLiteral("TestServerIP"), QString::fromLatin1(c.test));
    // Set before start(), which composes the panel's text from it.
    user->ServerName = QString::fromLatin1(c.server);
    ASSERT_TRUE(start());
    EXPECT_EQ(menu->StbErPanel(8)->text(), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    HideServerIP, ServerPanel,
    ::testing::Values(ServerCase{"shown", false, "10.0.0.5", "10.0.0.5", "", "Server Name : 10.0.0.5"},
                      ServerCase{"live_first", true, "10.0.0.5", "10.0.0.5", "10.0.0.5", "Server Name : LIVE SERVER"},
                      ServerCase{"test", true, "10.0.0.9", "10.0.0.5", "10.0.0.9", "Server Name : TEST SERVER"},
                      ServerCase{"unknown", true, "10.0.0.7", "10.0.0.5", "10.0.0.9", "Server Name : UNKNOWN SERVER"},
                      ServerCase{"exact_match", true, "10.0.0.5 ", "10.0.0.5", "", "Server Name : UNKNOWN SERVER"}),
    [](const auto &info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------
// Site and flag switches

TEST_F(ShellTest, SiteCodesSwitchMenusAndTheResultsAlert)
{
    const QStringList wolnuItems = {"mnuRiskFactor",    "mnuMonitoringSheet", "mnuAssessOB",
                                    "mnuLabChemistry",  "mnuLabHematology",   "mnuLabMicrobiology",
                                    "mnuLabMicroscopic", "mnuLabImmunoSerology"};
    // The lower-case "gidol" is there to show that site codes are compared with their case: the
    // expectations below treat it like a site with no switches.
    for (const QString site : {"", "GIDOL", "gidol", "WOLNU", "ZEKWAB", "YUF"}) {
        SCOPED_TRACE(site.toStdString());
        // hospital() adds a row, so the row of the previous round has to go first.
        conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbHospitalInfo"));
        hospital(site);
        // The settings outlive the window. Without this, a site code read in the previous round
        // could still be in force.
        settings().SiteCode.clear();
        prompts->clear();
        ASSERT_TRUE(start()) << prompts->texts().join(" | ").toStdString();

        EXPECT_EQ(menu->mnuMICU->isVisible(), site == QLatin1String("GIDOL"));
        for (const QString &name : wolnuItems) {
            QAction *item = menu->findChild<QAction *>(name);
            // Stops the test at a name that finds no action, before the pointer is used.
            ASSERT_NE(item, nullptr) << name.toStdString();
            EXPECT_EQ(item->isVisible(), site == QLatin1String("WOLNU")) << name.toStdString();
        }
        EXPECT_EQ(menu->mnuStock->isVisible(), site == QLatin1String("ZEKWAB"));
        // Holds for ZEKWAB too: the site makes the item visible but leaves it disabled.
        EXPECT_FALSE(menu->mnuStock->isEnabled());
        EXPECT_EQ(menu->mnuDeliver->isVisible(), site == QLatin1String("ZEKWAB"));
        // YUF switches both timers on together: the one that polls and the 50 ms one for the
        // buttons.
        EXPECT_EQ(menu->tmrComm->isActive(), site == QLatin1String("YUF"));
        EXPECT_EQ(menu->tmrButton->isActive(), site == QLatin1String("YUF"));
        // newMenu() builds the new window before the assignment destroys the old one. Resetting
        // here lets the old window release its lock and clear the session before the next one is
        // constructed.
        menu.reset();
    }
}

TEST_F(ShellTest, FeatureFlagsSwitchMenusAndTimers)
{
    // The discharge and labour switches live in tables of their own; the remaining five are rows
    // of tbNurseSetup.
    hospital(QString(), false, /*nurseDischarge=*/true);
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (EnableMotherLabor) VALUES (1)"));
    for (const char *flag : {"HideProcedureSuppliesRpt", "DRShowReprintLab", "DREnableChartEntry", "DRShowCF4",
                             "UseNewDRMarkUp"})
        nurseSetup(QString::fromLatin1(flag), QStringLiteral("1"));

    ASSERT_TRUE(start()) << prompts->texts().join(" | ").toStdString();
    EXPECT_TRUE(Parameters().ShowCF4());
    // These two are switched by a hiding flag, so the value 1 takes them away, while the other
    // flags make their items appear.
    EXPECT_FALSE(menu->mnuPriceList->isVisible());
    EXPECT_FALSE(menu->mnuProcedureSupplies->isVisible());
    EXPECT_TRUE(menu->mnuReprintLab->isVisible());
    EXPECT_TRUE(menu->mnuClinical->isVisible());
    EXPECT_FALSE(menu->mnuClinical->isEnabled()) << "enabled only once a patient is chosen";
    EXPECT_TRUE(menu->mnuCF4->isVisible());
    // The session points at the object owned by the user's class library and does not create a
    // second one.
    EXPECT_EQ(session().CF4Entry, user->TESSIXClasses()->clsCF4Entry());
    EXPECT_TRUE(menu->mnuMarkUp->isVisible());
    EXPECT_TRUE(menu->mnuLabor->isVisible());
    EXPECT_TRUE(menu->tmrLabor->isActive());
    EXPECT_TRUE(menu->tmrChkDischarge->isActive());
    // The messaging and notice timers belong to none of the switches set here and stay off, so one
    // feature does not start another's polling.
    EXPECT_FALSE(menu->tmrComm->isActive());
    EXPECT_FALSE(menu->tmrNotice->isActive());
}

// ---------------------------------------------------------------------------
// Components

TEST_F(ShellTest, ComponentsAreCreatedAndConnectedToTheSharedConnection)
{
    hospital(QString());
    ASSERT_TRUE(start());
    SessionContext &s = session();
    // Most of the components below take the connection as text, while some take the connection
    // object. Both forms must lead to the one connection the login opened.
    const QString connectionString = conn().connectionString();

    ASSERT_NE(s.PatientSearch, nullptr);
    EXPECT_EQ(s.PatientSearch->connection(), &conn());
    EXPECT_EQ(s.PatientSearch->MTSServer(), QStringLiteral("MTS01"));
    // DrugList is held as a general object pointer, so the cast tells which picker was created.
    ASSERT_NE(qobject_cast<clsListDrugs *>(s.DrugList), nullptr) << "brand-name list without the generic setting";
    EXPECT_EQ(qobject_cast<clsDrugPicker *>(s.DrugList)->connectionString(), connectionString);
    EXPECT_EQ(s.DrugComponent->ConnectionString, connectionString);
    EXPECT_EQ(s.PatientInfo->ConnectionString, connectionString);
    EXPECT_EQ(s.IssuedMedicines->ConnectionString, connectionString);
    EXPECT_EQ(s.ChargeSlipList->ConnectionString, connectionString);
    EXPECT_TRUE(s.ItemList->isConnected()) << "shares the picker library's connection";
    // The flag starts as true in the component, as the refusal tests show; false here proves that
    // start-up reached the item list and set it.
    EXPECT_FALSE(s.ItemList->DrugsORCSR);
    // Both come from the same ProgID but must be separate objects, as their settings differ.
    EXPECT_NE(s.ItemList, s.DrugList);

    EXPECT_EQ(s.ICDSearch->ActiveConnection, &conn());
    EXPECT_EQ(s.CodeSearch->MTS_Server, QStringLiteral("MTS01"));
    EXPECT_TRUE(s.CodeSearch->SearchMode);
    EXPECT_TRUE(s.CodeSearch->classesInitialised());
    EXPECT_EQ(s.CodeSearch->connection(), &conn());
    EXPECT_EQ(s.CodeSearch->CompanyName, QStringLiteral("Sample General Hospital"));
    EXPECT_EQ(s.NurseRequests->ServerName, QStringLiteral("MTS01"));
    EXPECT_EQ(s.NurseConfinement->ServerName, QStringLiteral("MTS01"));

    ASSERT_NE(s.KeyPressHelper1, nullptr);
    ASSERT_NE(s.KeyPressHelper2, nullptr);
    // Two separate helpers, although both are created from one ProgID.
    EXPECT_NE(s.KeyPressHelper1, s.KeyPressHelper2);
    EXPECT_NE(s.LabResultViewer, nullptr);
    EXPECT_NE(s.RVSLookup, nullptr);
    EXPECT_NE(s.NurseResults, nullptr);
    EXPECT_NE(s.NurseConfinementResults, nullptr);

    EXPECT_TRUE(user->TESSIXClasses()->UseClasses);
    EXPECT_TRUE(user->TESSIXClasses()->Initialised);
}

TEST_F(ShellTest, GenericDrugListConnectsTheItemListItself)
{
    hospital(QString(), /*generic=*/true);
    ASSERT_TRUE(start());
    ASSERT_NE(qobject_cast<clsListGeneric *>(session().DrugList), nullptr);
    // The generic list is another class with its own connection, so the item list has nothing to
    // share and is given the connection string directly.
    EXPECT_TRUE(qobject_cast<clsDrugPicker *>(session().DrugList)->isConnected());
    EXPECT_EQ(session().ItemList->connectionString(), conn().connectionString());
    EXPECT_FALSE(session().ItemList->DrugsORCSR);
}

TEST_F(ShellTest, PatientSearchRefusingStopsTheConnectionChain)
{
    hospital(QString());
    shell::ComponentRegistry::instance().add<clsPatientSearch, RefusingPatientSearch>(QStringLiteral("PatientRegistry.clsPatientSearch"));

    // start() must still succeed: each component is connected only if the one before it accepted,
    // and a plain false breaks that chain without ending the program.
    ASSERT_TRUE(start()) << "the program runs on";
    EXPECT_TRUE(prompts->shown.isEmpty()) << "a refusal of the chain is not reported";
    SessionContext &s = session();
    EXPECT_FALSE(s.DrugComponent->isConnected());
    EXPECT_FALSE(qobject_cast<clsDrugPicker *>(s.DrugList)->isConnected());
    EXPECT_FALSE(s.PatientInfo->isConnected());
    EXPECT_FALSE(s.IssuedMedicines->isConnected());
    EXPECT_FALSE(s.ChargeSlipList->isConnected());
    EXPECT_FALSE(s.ItemList->isConnected());
    // Still true because the statement that clears it sits behind the refused step.
    EXPECT_TRUE(s.ItemList->DrugsORCSR) << "keeps its own default";
    EXPECT_TRUE(user->TESSIXClasses()->Initialised);
    // Together with the class library, which is initialised as well, this marks what does not
    // depend on the chain.
    EXPECT_EQ(s.ICDSearch->ActiveConnection, &conn()) << "set up before the chain";
}

TEST_F(ShellTest, ARefusalInTheMiddleLeavesTheRestUnconnected)
{
    hospital(QString());
    // The patient card comes after the two drug components and before the issued medicines, so the
    // results below split exactly there.
    shell::ComponentRegistry::instance().add<PatientCard, RefusingPatientCard>(QStringLiteral("PatientCard.Patient"));

    ASSERT_TRUE(start());
    SessionContext &s = session();
    EXPECT_TRUE(s.DrugComponent->isConnected());
    EXPECT_TRUE(qobject_cast<clsDrugPicker *>(s.DrugList)->isConnected());
    EXPECT_FALSE(s.IssuedMedicines->isConnected());
    EXPECT_FALSE(s.ChargeSlipList->isConnected());
    EXPECT_TRUE(s.ItemList->DrugsORCSR);
}

struct MissingComponent {
    // The ProgID to take out of the registry. generic is true for the generic picker, since
    // without that setting start-up creates the brand-name list and would not ask for the removed
    // one.
    const char *progId;
    bool generic;
};
void PrintTo(const MissingComponent &m, std::ostream *os) { *os << m.progId; }

class UncreatableComponent : public ShellTest, public ::testing::WithParamInterface<MissingComponent> {};

TEST_P(UncreatableComponent, EndsTheProgramAtOnceWithItsMessage)
{
    const QString progId = QString::fromLatin1(GetParam().progId);
    hospital(QString(), GetParam().generic);
    // Recorded so that the log would show an unload if the window went through one.
    recordRelease<clsRequest>(QStringLiteral("WardActivity.clsRequest"), QStringLiteral("NurseRequests"));
    shell::ComponentRegistry::instance().remove(progId);

    EXPECT_FALSE(start());
    // Unlike a refusal or a database failure, this path calls the program-end action, once, and
    // leaves start-up straight after it.
    EXPECT_EQ(programEnds, 1);
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, QStringLiteral("Cannot create object ") + progId + QStringLiteral(". Register this DLL."));
    EXPECT_EQ(prompts->shown[0].icon, Icon::Information);
    EXPECT_EQ(prompts->shown[0].title, QStringLiteral("Notification"));
    EXPECT_FALSE(menu->Timer1->isActive()) << "no statement after the failure runs";
    EXPECT_FALSE(log.contains(QStringLiteral("terminate NurseRequests"))) << "the window gets no unload";
    EXPECT_EQ(loginRows(), 1) << "the log-in row was written before the components";
    // With no unload having run, the window's destructor is what clears the session's pointers to
    // the components it owned.
    menu.reset();
    EXPECT_EQ(session().PatientSearch, nullptr) << "no dangling component once the window is gone";
    EXPECT_EQ(session().CurrentUser, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    ProgIds, UncreatableComponent,
    ::testing::Values(MissingComponent{"RVSTessix.RVS", false}, MissingComponent{"InputHelpers.KeyPress", false},
                      MissingComponent{"GenericDrugPicker.clsListGeneric", true},
                      MissingComponent{"PatientCard.Patient", false}),
    [](const auto &info) {
        // Dots are not allowed in a test name: RVSTessix.RVS becomes RVSTessix_RVS.
        QString name = QString::fromLatin1(info.param.progId);
        return name.replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
    });

TEST_F(ShellTest, CreateComponentRefusesAComponentOfAnotherType)
{
    // The ProgID is known but yields an object of another class. It must be treated like one that
    // cannot be created, not handed on under the wrong type.
    shell::ComponentRegistry::instance().add<RVS>(QStringLiteral("DrugLookup.clsDrug"));
    // Because the counting end action returns, the exception is what keeps the caller from going
    // on without a component.
    EXPECT_THROW(shell::CreateComponent<clsDrug>(QStringLiteral("DrugLookup.clsDrug")), shell::ProgramEnded);
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(prompts->last(), QStringLiteral("Cannot create object DrugLookup.clsDrug. Register this DLL."));
}

// ---------------------------------------------------------------------------
// Shut-down

TEST_F(ShellTest, ShutDownEndsAndReleasesInOrderThenClosesTheWindows)
{
    hospital(QString());
    nurseSetup(QStringLiteral("DRShowCF4"), QStringLiteral("1"));
    // The recorders are registered before start(), which creates the components; one registered
    // later would not be used.
    recordRelease<clsResults>(QStringLiteral("WardActivity.clsResults"), QStringLiteral("NurseResults"));
    recordRelease<clsRequest>(QStringLiteral("WardActivity.clsRequest"), QStringLiteral("NurseRequests"));
    recordRelease<clsConfinement>(QStringLiteral("WardActivity.clsConfinement"), QStringLiteral("NurseConfinement"));
    recordRelease<clsConfinementResults>(QStringLiteral("WardActivity.clsConfinementResults"),
                                         QStringLiteral("NurseConfinementResults"));
    recordRelease<clsPatientSearch>(QStringLiteral("PatientRegistry.clsPatientSearch"), QStringLiteral("PatientSearch"));
    recordRelease<clsDrug>(QStringLiteral("DrugLookup.clsDrug"), QStringLiteral("DrugComponent"));
    // The brand-name picker is created twice. The labels follow creation order, the drug list
    // first and the item list second.
    recordRelease<clsListDrugs>(QStringLiteral("DrugPicker.clsListDrugs"),
                                QStringList{QStringLiteral("DrugList"), QStringLiteral("ItemList")});
    recordRelease<KeyPressHelper>(QStringLiteral("InputHelpers.KeyPress"),
                                  QStringList{QStringLiteral("KeyPressHelper"), QStringLiteral("KeyPressHelper2")});
    recordRelease<clsCodeSearch>(QStringLiteral("CodeLookup.clsCodeSearch"), QStringLiteral("CodeSearch"));
    recordRelease<Labresultviewer>(QStringLiteral("LabReports.Labresultviewer"), QStringLiteral("LabResultViewer"));
    recordRelease<PatientCard>(QStringLiteral("PatientCard.Patient"), QStringLiteral("PatientInfo"));
    recordRelease<clsIssuedMedicines>(QStringLiteral("IssuedItems.clsIssuedMedicines"), QStringLiteral("IssuedMedicines"));
    recordRelease<clsChargeSlip>(QStringLiteral("ChargeSlipPicker.clsChargeSlip"), QStringLiteral("ChargeSlipList"));
    recordRelease<ICDCodeSearch>(QStringLiteral("DiagnosisCodes.ICDCodeSearch"), QStringLiteral("ICDSearch"));
    recordRelease<RVS>(QStringLiteral("RVSTessix.RVS"), QStringLiteral("RVSLookup"));

    ASSERT_TRUE(start());
    // This object is released through a hook of the window and not through the registry, so the
    // hook writes the entry itself.
    menu->releaseLabTabularFormat = [this] { log << QStringLiteral("release LabTabularFormat"); };
    ASSERT_NE(session().CF4Entry, nullptr);
    // Gives the component a connection to lose; otherwise the null pointer checked after the exit
    // would be true from the start.
    session().RVSLookup->setConnection(&conn());   // as a caller of the picker does

    auto *other = new QWidget;
    // The window has to delete itself on closing, since its destroyed signal is what writes the
    // last entry.
    other->setAttribute(Qt::WA_DeleteOnClose);
    ui::WindowRegistry::instance().track(other);
    QObject::connect(other, &QObject::destroyed, [this] { log << QStringLiteral("other windows unloaded"); });
    other->show();
    // Taken after start-up, so the log-in row is already counted and any difference comes from the
    // exit.
    const int rowsBefore = count(QStringLiteral("STATION..tbStationLogs"));

    menu->mnuExitApps->trigger();
    // WA_DeleteOnClose posts the deletion for later and no event loop runs here, so the pending
    // deletions are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The order is the rule being kept: each ward component is ended and then released before the
    // next one, the second key helper goes before the first, and the other windows are closed
    // last. Changing the shut-down sequence means changing this list deliberately.
    const QStringList expected = {
        "terminate NurseResults",   "release NurseResults",
        "terminate NurseRequests",  "release NurseRequests",
        "terminate NurseConfinement", "release NurseConfinement",
        "terminate NurseConfinementResults", "release NurseConfinementResults",
        "release PatientSearch",    "release DrugComponent",
        "release DrugList",         "release ItemList",
        "release KeyPressHelper2",  "release KeyPressHelper",
        "release CurrentUser",      "release CodeSearch",
        "release LabResultViewer",  "release LabTabularFormat",
        "release PatientInfo",      "release IssuedMedicines",
        "release ChargeSlipList",   "other windows unloaded"};
    EXPECT_EQ(log.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
    EXPECT_EQ(session().CF4Entry, nullptr);
    EXPECT_EQ(session().CurrentUser, nullptr);
    EXPECT_NE(session().ICDSearch, nullptr) << "ICDSearch and RVSLookup are not released by the shut-down";
    // Two components survive the shut-down, but the connection does not, so their pointers to it
    // must be cleared.
    EXPECT_EQ(session().ICDSearch->ActiveConnection, nullptr) << "no pointer to the connection that went";
    EXPECT_EQ(session().RVSLookup->connection(), nullptr);
    EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs")), rowsBefore) << "no log row at exit";
    EXPECT_FALSE(menu->Timer1->isActive());

    // ICDSearch and RVSLookup go with the window itself.
    menu.reset();
    EXPECT_TRUE(log.contains(QStringLiteral("release ICDSearch")));
    EXPECT_TRUE(log.contains(QStringLiteral("release RVSLookup")));
    EXPECT_EQ(session().ICDSearch, nullptr);
    EXPECT_EQ(session().RVSLookup, nullptr);
}

// A window that asks something while it unloads runs the event loop: no poll
// may fire then, with the components and the connection already gone.
TEST_F(ShellTest, NoTimerRunsWhileTheOtherWindowsUnload)
{
    hospital(QString(), false, /*nurseDischarge=*/true);
    ASSERT_TRUE(start());
    // Both timers must be running beforehand, or finding none active during the unload would say
    // nothing.
    ASSERT_TRUE(menu->tmrChkDischarge->isActive());
    ASSERT_TRUE(menu->Timer1->isActive());

    // Calls back from inside its close event, the moment at which a real window could ask a
    // question and let the event loop run.
    class AskingWindow : public QWidget {
    public:
        std::function<void()> onClose;
    protected:
        void closeEvent(QCloseEvent *event) override
        {
            onClose();
            QWidget::closeEvent(event);
        }
    };
    auto *window = new AskingWindow;
    QStringList running;
    window->onClose = [this, &running] {
        // The feature timers have names beginning with a small t (tmrComm, tmrLabor and so on).
        // Timer1 does not fit that filter and is checked separately; timers with other names are
        // left out.
        for (QTimer *timer : menu->findChildren<QTimer *>())
            if (timer->isActive() && timer->objectName().startsWith(QLatin1String("t")))
                running << timer->objectName();
        if (menu->Timer1->isActive())
            running << QStringLiteral("Timer1");
    };
    // The shut-down closes the windows known to the registry, so an untracked window would not get
    // its close event from it.
    ui::WindowRegistry::instance().track(window);
    window->show();

    menu->close();
    EXPECT_TRUE(running.isEmpty()) << running.join(QLatin1Char(' ')).toStdString();
}

// ---------------------------------------------------------------------------
// Activation, Timer1, menus

TEST_F(ShellTest, ActivationShowsTheNextChargeSlipAtTheRightEdge)
{
    hospital(QString());
    ASSERT_TRUE(start());
    // A marker text: if it is still there after the activation, the label was not written at all.
    menu->lblCS[1]->setText(QStringLiteral("unchanged"));
    menu->Form_Activate();
    EXPECT_EQ(menu->lblCS[1]->text(), QStringLiteral("unchanged")) << "no counter row: the label stays";

    conn().execute(QStringLiteral("INSERT INTO STATION..tbDRChargeSlip (Chargeslip, IChargeSlip, OChargeSlip, AssessNum) "
                                  "VALUES (1234, 5, 6, 7)"));
    // Resized between the two activations, so the panel's place has to be worked out again for the
    // new width.
    menu->resize(900, 600);
    menu->Form_Activate();
    EXPECT_EQ(menu->lblCS[0]->text(), QStringLiteral("Next Charge Slip #"));
    EXPECT_EQ(menu->lblCS[1]->text(), QStringLiteral("1234"));
    const QWidget *area = menu->Picture2->parentWidget();
    // Flush with the right edge: in an area 900 wide, a panel 200 wide would stand at x = 700.
    EXPECT_EQ(menu->Picture2->x(), area->width() - menu->Picture2->width());
    EXPECT_TRUE(prompts->shown.isEmpty());

    // Makes the next activation's query fail, where the empty table before it was a normal case
    // without a message.
    conn().execute(QStringLiteral("DROP TABLE STATION.tbDRChargeSlip"));
    menu->Form_Activate();
    ASSERT_EQ(prompts->shown.size(), 1);
    // The front of the message is the database's own text, so just the fixed ending is compared.
    EXPECT_TRUE(prompts->last().endsWith(QStringLiteral("\n\nPlease notify your IT department.")));
    EXPECT_EQ(prompts->shown[0].title, QStringLiteral("Notification"));
}

// The next-slip panel shares the toolbar's row: it never covers the MDI
// area, where it would hide the title bars of the windows at the top.
TEST_F(ShellTest, NextChargeSlipStaysClearOfTheChildWindows)
{
    hospital(QString());
    ASSERT_TRUE(start());
    // Events are processed below for longer than a moment; left running, the timer could bring up
    // the splash in the middle of the measurements.
    menu->Timer1->stop();
    menu->resize(1000, 640);
    menu->show();
    QApplication::processEvents();
    // Two widths, because a panel placed once and not moved again could pass at the first.
    for (int width : {1000, 1300}) {
        SCOPED_TRACE(width);
        menu->resize(width, 640);
        QApplication::processEvents();
        const QRect slip = menu->Picture2->geometry();
        const QWidget *viewport = menu->mdiArea->viewport();
        // The viewport's rectangle is mapped into the window's coordinates so it can be compared
        // with the panel's geometry.
        const QRect area(viewport->mapTo(menu.get(), QPoint(0, 0)), viewport->size());
        EXPECT_FALSE(slip.intersects(area));
        // QRect::right() is the last pixel inside, x + width - 1, so a window 1000 wide gives 999.
        EXPECT_EQ(slip.right(), menu->width() - 1);
        EXPECT_TRUE(menu->Toolbar1->geometry().contains(slip));
        EXPECT_TRUE(menu->Picture2->isVisible());
    }
}

TEST_F(ShellTest, Timer1ShowsTheSplashThenOpensThePatientList)
{
    hospital(QString());
    ASSERT_TRUE(start());
    int opened = 0;
    bool splashWasModal = false;
    // Counts the opening instead of loading the real list, which keeps the test on the timer's own
    // work.
    menu->openPatientList = [&] { ++opened; };
    // Has to be scheduled first, as Timer1_Timer() does not return while the splash is up. After
    // 100 ms the splash's own event loop runs this look at the modal window.
    QTimer::singleShot(100, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        splashWasModal = modal && modal->objectName() == QLatin1String("frmSplash")
                         && modal->findChild<QLabel *>(QStringLiteral("lblMenu"));
    });
    QElapsedTimer elapsed;
    elapsed.start();
    menu->Timer1_Timer();   // returns when the splash has closed itself
    EXPECT_TRUE(splashWasModal);
    // A lower bound just under a second: it proves the splash stayed up, without failing over a
    // few milliseconds of timer tolerance.
    EXPECT_GE(elapsed.elapsed(), 900);
    EXPECT_FALSE(menu->Timer1->isActive());
    EXPECT_EQ(opened, 1);
}

// A report asked for through its period dialog opens in front of the
// patient list: the main window coming back after the dialog must not
// reactivate the child that had the focus before.
TEST_F(ShellTest, AReportPreviewOpensInFrontOfThePatientList)
{
    hospital(QString());
    newMenu();
    // Connected before startUp(), in the program's own order; it supplies the real commands behind
    // the menu items.
    connectSubsystems(*menu);
    ASSERT_TRUE(menu->startUp());
    menu->Timer1->stop();
    menu->resize(1024, 720);
    menu->show();
    menu->activateWindow();
    QApplication::processEvents();
    // The patient list is opened first so that it is the active child when the report is asked
    // for.
    menu->mnuOpen->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(ui::isLoaded<frmSearch>());

    // Registered before the trigger, because the period dialog blocks until its View button has
    // been clicked.
    testsupport::onNextModal([](QWidget *dialog) {
        for (auto *button : dialog->findChildren<QPushButton *>()) {
            if (button->text() == QStringLiteral("&View"))
                button->click();
        }
    });
    menu->mnuEquipment->trigger();
    // Several short rounds, since the main window's reactivation after the dialog arrives through
    // the event queue. Checking at once could miss the list coming back to the front.
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QMdiSubWindow *front = menu->mdiArea->activeSubWindow();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->widget()->objectName(), QStringLiteral("frmReportViewer"));
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->texts().join(" | ").toStdString();
}

TEST_F(ShellTest, ThePatientListCommandOpensThePatientListInTheMainWindow)
{
    hospital(QString());
    newMenu();
    connectSubsystems(*menu);   // as the program does before start-up
    ASSERT_TRUE(menu->startUp());
    menu->mnuOpen->trigger();
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->texts().join(" | ").toStdString();
    ASSERT_TRUE(ui::isLoaded<frmSearch>());
    // Being loaded is not enough: the list must be a child inside the MDI area and not a window of
    // its own.
    bool inTheMdiArea = false;
    for (QMdiSubWindow *window : menu->mdiArea->subWindowList())
        inTheMdiArea = inTheMdiArea || window->widget() == &ui::window<frmSearch>();
    EXPECT_TRUE(inTheMdiArea);
}

// Opening the patient list reads the database; a failure there is reported
// with the common message by every way of opening it, never thrown into the
// event loop.
TEST_F(ShellTest, AFailingPatientListIsReportedByEveryOpener)
{
    hospital(QString());
    ASSERT_TRUE(start());
    // Replaces the opening itself, so the three ways of reaching it meet the same failure and
    // differ only in how they handle it.
    menu->openPatientList = [] { throw db::DbError(QStringLiteral("The patient list cannot be read.")); };
    const std::vector<std::pair<const char *, std::function<void()>>> openers = {
        {"Timer1 after the splash", [this] { menu->Timer1_Timer(); }},
        {"File > Patient List", [this] { menu->mnuOpen->trigger(); }},
        {"toolbar Open", [this] { menu->findChild<QToolButton *>(QStringLiteral("Toolbar1_Open"))->click(); }},
    };
    for (const auto &[name, open] : openers) {
        SCOPED_TRACE(name);
        // Cleared for each opener, so the count of one below belongs to that opener alone.
        prompts->clear();
        // An exception that left a handler would travel into Qt's event loop, which is not made to
        // carry it.
        EXPECT_NO_THROW(open());
        ASSERT_EQ(prompts->shown.size(), 1);
        EXPECT_EQ(prompts->last(),
                  QStringLiteral("The patient list cannot be read.\n\nPlease notify your IT department."));
        EXPECT_EQ(prompts->shown[0].icon, Icon::Information);
        EXPECT_EQ(prompts->shown[0].title, QStringLiteral("Notification"));
    }
}

// A failing activation reports itself once: the window becoming active again
// when that message closes does not ask (and fail) again, a later activation does.
TEST_F(ShellTest, AFailingActivationIsNotRepeatedByTheReturnFromItsMessage)
{
    hospital(QString());
    ASSERT_TRUE(start());
    conn().execute(QStringLiteral("DROP TABLE STATION.tbDRChargeSlip"));
    // The event is sent to the window directly, so the test does not depend on a window manager to
    // activate anything.
    auto activate = [this] {
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(menu.get(), &activation);
    };
    activate();
    ASSERT_EQ(prompts->shown.size(), 1);
    // Counts as the return from the message and is skipped once, so the total stays at 1. The
    // third activation asks again and brings it to 2.
    activate();   // back from the message box
    EXPECT_EQ(prompts->shown.size(), 1);
    activate();   // the user comes back to the window later
    EXPECT_EQ(prompts->shown.size(), 2);
}

// The first display shows the next slip number even where no window manager
// activates the window.
TEST_F(ShellTest, TheFirstDisplayCountsAsAnActivation)
{
    hospital(QString());
    conn().execute(QStringLiteral("INSERT INTO STATION..tbDRChargeSlip (Chargeslip, IChargeSlip, OChargeSlip, AssessNum) "
                                  "VALUES (1001, 5, 6, 7)"));
    ASSERT_TRUE(start());
    // Shown, and nothing activates it.
    QShowEvent shown;
    QCoreApplication::sendEvent(menu.get(), &shown);
    // The queued events run before the label is read, so an update that was posted and not made on
    // the spot is seen too.
    QCoreApplication::processEvents();
    EXPECT_EQ(menu->lblCS[1]->text(), QStringLiteral("1001"));
}

TEST_F(ShellTest, ToolbarButtonsWithItemsActOnlyThroughTheirItems)
{
    hospital(QString());
    ASSERT_TRUE(start());
    auto *exitButton = menu->findChild<QToolButton *>(QStringLiteral("Toolbar1_Exit"));
    ASSERT_NE(exitButton, nullptr);
    EXPECT_EQ(exitButton->text(), QStringLiteral("Exit Application    "));
    // The button carries a menu item, so a plain click must not close the program; the login still
    // being in the session shows that no shut-down ran.
    exitButton->click();
    EXPECT_NE(session().CurrentUser, nullptr) << "the button itself does nothing";

    auto *openButton = menu->findChild<QToolButton *>(QStringLiteral("Toolbar1_Open"));
    ASSERT_NE(openButton, nullptr);
    int opened = 0;
    menu->openPatientList = [&] { ++opened; };
    // The Open button has a direct action, in contrast to Exit, and one click must open the list
    // once.
    openButton->click();
    EXPECT_EQ(opened, 1);

    QAction *exitItem = menu->findChild<QAction *>(QStringLiteral("Toolbar1_Exit_Exit"));
    ASSERT_NE(exitItem, nullptr);
    exitItem->trigger();
    // The shut-down drops the login from the session, which makes it a sign that the window really
    // closed.
    EXPECT_EQ(session().CurrentUser, nullptr) << "the item closes the main window";
}

struct MenuCase {
    // parent is the object name of the menu that must hold the item; an empty string skips that
    // check.
    const char *name;
    const char *caption;
    const char *parent;
    bool visible;
    bool enabled;
};

TEST_F(ShellTest, MenuTreeBeforeStartUp)
{
    // The window is built but not started, so these are the states before any site code or flag
    // has been applied. mnuCF4, for instance, is visible here and hidden after a start with its
    // switch off.
    newMenu();
    const MenuCase cases[] = {
        {"mnuFile", "&File", "", true, true},
        {"mnuChargeSlip", "Charge Slip Setting", "mnuFile", false, false},
        {"mnuLedger", "Patient's Ledger", "mnuReports", true, false},
        {"mnuCenssusAllDetailed", "Detailed", "mnuCensusAll", true, true},
        {"mnuStock", "DR Stock Card", "mnuReports", false, false},
        {"mnuCaesarean", "Caesarean Section", "mnuDeliveryDaily", true, true},
        {"mnuMICUMonthly", "Monthly Reports", "mnuMICU", true, true},
        {"mnuAssessment", "&Assessment Entry", "", false, false},
        {"mnuCF4", "CF4 (Philhealth)", "mnuInquiry", true, true},
        {"mnuInfo", "Personal Info", "mnuInquiry", true, false},
        {"mnuClinical", "&Clinical Operations", "", false, false},
        {"mnuListDischargeNotice", "&List Dcr. Notices", "", true, true},
        {"mnuBuildFile", "&Build DR Package", "", false, false},
        {"mnuExitApps", "Exit Application", "mnuExit", true, true},
    };
    for (const MenuCase &c : cases) {
        SCOPED_TRACE(c.name);
        QAction *item = menu->findChild<QAction *>(QString::fromLatin1(c.name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(item->isVisible(), c.visible);
        EXPECT_EQ(item->isEnabled(), c.enabled);
        if (*c.parent) {
            QMenu *parent = menu->findChild<QMenu *>(QString::fromLatin1(c.parent));
            ASSERT_NE(parent, nullptr);
            // Looks at the menu's own list of actions, so an item that exists but hangs under
            // another menu is caught.
            EXPECT_TRUE(parent->actions().contains(item));
        }
    }
    EXPECT_EQ(menu->inquiryMenu()->objectName(), QStringLiteral("mnuInquiry"));
}

} // namespace
