// A nurse's day on the demo hospital as a newcomer meets it: the hospital
// DeliveryRoomDemoData makes, the real login, the main window and the windows
// it opens, one mother followed from window to window. Every assertion names
// the step of the day it checks, so a failure says where the day broke.

#include "support/Dialogs.h"
#include "support/shell/StationSteps.h"
#include "support/TestSupport.h"
#include "support/WaitsOfThisTest.h"
#include "support/chart/ChartFixtures.h"

#include "assessments/clinical/frmAssessmentClinical.h"
#include "assessments/clinical/frmClinicalAssessmentRemarks.h"
#include "assessments/frmCashAssessment.h"
#include "charges/frmCharge.h"
#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "discharge/frmDischargeComm.h"
#include "dr_records/frmDelivery.h"
#include "dr_records/frmPatientIndex.h"
#include "late_charges/frmRecievable.h"
#include "late_charges/frmSearchRecievable.h"
#include "orders/SendRequestsPage.h"
#include "services/reports/frmReport.h"
#include "orders/frmRemarks.h"
#include "platform/core/ProgramFolder.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/Reports.h"
#include "services/access/frmRequestingDoctor.h"
#include "shell/Subsystems.h"
#include "shell/mdiDRMenu.h"
#include "ward_requests/frmPHEntry.h"
#include "ward_requests/frmPharmacyRequest.h"
#include "ward_requests/frmReturn.h"
#include "wider/LoginDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

using namespace testsupport;

namespace {

// The day's mothers: DELA ROSA, in labor in DR-01 (her chart is the day's),
// ESPINOSA in DR-04 (a second chart) and, in the patient index, the mother
// whose hospital number is 600001.
const QString Mother = QStringLiteral("400101");
// The hospital number is apart from the admission number in Mother: the queries go by the
// admission, while the ledger has to print both.
const QString MotherHospNum = QStringLiteral("400001");
const QString MotherName = QStringLiteral("DELA ROSA, MARICEL BAUTISTA");
const QString SecondMother = QStringLiteral("400104");
// This one is a hospital number, typed as such into the patient index; it is not an admission
// number like Mother and SecondMother.
const QString IndexMother = QStringLiteral("600001");
const QString Nurse = QStringLiteral("N001");
// The reason that the validations give with each signature; step 6 looks for it at the start of
// the credit memo's last value.
const QString Reason = QStringLiteral("ITEM NOT USED");

// Added to the failure messages, so a step that the program refused shows the text of the refusal.
std::string said(const FakePrompts &prompts) { return prompts.texts().join(QStringLiteral(" | ")).toStdString(); }

// The demo folder is made once and copied for each test, so a test can post, return and discharge
// without changing what the next one finds. The fakes answer prompts, signatures, supervisors,
// reports and pickers, while the helpers drive the real windows by mouse, keyboard and handler
// calls.
class NursesDay : public ::testing::Test {
protected:
    // The demo hospital, made once for every test of the day by the program's
    // own first-run tool.
    static void SetUpTestSuite()
    {
        demo = new QTemporaryDir;
        QProcess make;
        make.start(programFile(QStringLiteral("DeliveryRoomDemoData")), {demo->path()});
        // The limit is given because QProcess waits only 30 seconds by default.
        ASSERT_TRUE(make.waitForFinished(120000)) << "DeliveryRoomDemoData did not finish";
        // Finishing is not enough: the tool's exit code tells whether the hospital was made, and
        // its error output goes into the message.
        ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir removes the folder from the disk.
        delete demo;
        demo = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(demo, nullptr);
        // The program's state outlives a single test, so it is reset here and again in TearDown.
        resetProgramState();
        // Each test starts from the hospital as it was made.
        for (const QFileInfo &file : QDir(demo->path()).entryInfoList({QStringLiteral("*.db")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(file.filePath(), QDir(data.path()).filePath(file.fileName())));
        m_savedFolder = qgetenv("DR_DATA_FOLDER");
        // The variable is set before the main window is made, so the program works on this test's
        // copy and not on the shared demo folder.
        qputenv("DR_DATA_FOLDER", data.path().toLocal8Bit());
        prompts = std::make_unique<FakePrompts>();
        validations = std::make_unique<FakeValidation>();
        supervisors = std::make_unique<FakeSupervisor>();
        reports = std::make_unique<FakeReports>();
        pickers = std::make_unique<FakePickers>();
        // Reports are only recorded, with their path and values, and open no viewer. Step 9 turns
        // this on for a while because it checks the slip windows themselves.
        reports->toEngine = false;
        // The nurse signs every save with her access code and gives her reason.
        validations->always(Nurse, Reason);
        supervisors->always(QStringLiteral("N010"));
        menu = std::make_unique<mdiDRMenu>();
        // The instance lock gets a folder of this test's own, apart from that of a program running
        // on the same machine.
        menu->setInstanceLockFolder(lockFolder.path());
        connectSubsystems(*menu);
        // Whenever a save asks for the requesting doctor, she names him.
        answerRequestingDoctor(doctorPrompt, QStringLiteral("REYES, ANA"));
        // A window the day did not expect (a picker opened by a lost entry)
        // fails the step instead of waiting for a click that never comes.
        QObject::connect(&strayWindows, &QTimer::timeout, [this] {
            // Looks every 100 ms at the active modal window. A change, also to none or back to an
            // outer window, starts the count again; the same window still there after 3000 ms
            // fails the test and is closed, so the call blocked on it can return. A step that
            // keeps one modal window in front for longer would be failed as well.
            QWidget *modal = QApplication::activeModalWidget();
            if (modal != m_modal) {
                m_modal = modal;
                m_modalSince.restart();
            } else if (modal && m_modalSince.elapsed() > 3000) {
                ADD_FAILURE() << "an unexpected window stayed open: " << modal->metaObject()->className() << " \""
                              << modal->windowTitle().toStdString() << "\"; " << said(*prompts);
                modal->close();
            }
        });
        // The clock is started before the first tick, since restart() on a QElapsedTimer that
        // never ran is undefined.
        m_modalSince.start();
        strayWindows.start(100);
    }
    void TearDown() override
    {
        // Both timers stop first, so neither acts on a window while the windows are being taken
        // down.
        doctorPrompt.stop();
        strayWindows.stop();
        // The windows close while the fakes still exist, because closing one with unsaved entries
        // asks a question. The main window goes next and the fakes after it.
        ui::UnloadAllForms();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QApplication::processEvents();
        menu.reset();
        pickers.reset();
        reports.reset();
        supervisors.reset();
        validations.reset();
        prompts.reset();
        resetProgramState();
        qputenv("DR_DATA_FOLDER", m_savedFolder);
    }

    // Step 1: the login dialog, a wrong password first.
    void logIn()
    {
        QString refusal;
        bool stayed = false;
        // The answer is arranged before startUp(), which does not return until the login dialog is
        // done.
        onNextModal([&](QWidget *dialog) {
            const auto type = [dialog](const QString &password) {
                child<QLineEdit>(dialog, QStringLiteral("txtUserCode"))->setText(Nurse);
                child<QLineEdit>(dialog, QStringLiteral("txtPassword"))->setText(password);
                child<QPushButton>(dialog, QStringLiteral("cmdLogin"))->click();
            };
            type(QStringLiteral("nurse2"));
            // The refusal and the dialog's visibility are read between the two attempts, as the
            // right password ends the dialog.
            refusal = child<QLabel>(dialog, QStringLiteral("lblMessage"))->text();
            stayed = dialog->isVisible();
            type(QStringLiteral("nurse1"));
        });
        ASSERT_TRUE(menu->startUp()) << "step 1: " << said(*prompts);
        EXPECT_EQ(refusal, QStringLiteral("Invalid user code or password.")) << "step 1: the wrong password is refused";
        EXPECT_TRUE(stayed) << "step 1: the login stays open after a wrong password";
        EXPECT_EQ(session().CurrentUser->EmployeeCode, Nurse) << "step 1";
        menu->showFillingScreen();
        // The steps send keys to the focused widget, and focus needs an active window.
        QApplication::setActiveWindow(menu.get());
        // Called directly, so the day does not wait for the splash to run out.
        menu->Timer1_Timer();   // the splash, then the patient list
    }

    frmSearch &list() { return ui::window<frmSearch>(); }
    // Searches the list by last name and opens her chart.
    frmFinal &findAndOpen(const QString &lastName, const QString &idNum)
    {
        frmSearch &patients = list();
        // The focus handler is called with index 0 before typing, so the list searches by the
        // first field, the last name.
        patients.txtSearch_GotFocus(0);
        patients.txtSearch[0]->setText(lastName);
        QTest::keyClick(patients.txtSearch[0], Qt::Key_Return);
        return openChart(idNum);
    }
    // The "Total of the station's charges" of a ledger's text (0 when it has none).
    static double ledgerTotal(const QString &text)
    {
        // Matches an amount with two decimals, with or without a minus and thousands commas, such
        // as -1,238.25.
        static const QRegularExpression amount(QStringLiteral("-?[\\d,]+\\.\\d\\d"));
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            if (!line.contains(QStringLiteral("Total of the station's charges")))
                continue;
            QString last;
            // The last amount on the line wins: of 100.00 followed by 1,238.25 the loop keeps
            // 1,238.25, which the English locale reads as 1238.25.
            for (const QRegularExpressionMatch &m : amount.globalMatch(line))
                last = m.captured();
            return QLocale(QLocale::English).toDouble(last);
        }
        return 0;
    }
    QString ledger()
    {
        // The earlier calls are dropped so that lastReport can find only the ledger made here. A
        // reference or pointer into reports->calls must not be used after this.
        reports->calls.clear();
        menu->mnuLedger->trigger();
        return lastReport(QStringLiteral("Patient_Ledger.RPT"));
    }
    // Opens the chart of a mother of the list, as Enter on her row does.
    frmFinal &openChart(const QString &idNum) { return testsupport::chooseOnPatientList(idNum); }
    // The page pointer is dereferenced unchecked, so the chart must have its send requests page.
    static orders::SendRequestsPage &sendPage(frmFinal &chart)
    {
        return *chart.pageAs<orders::SendRequestsPage>(ChartSlot::SendRequests);
    }
    // Where a key the nurse presses in the chart goes: the chart's widget that
    // has the keyboard (the chart itself when none has).
    static QWidget *keyboardIn(QWidget &chart)
    {
        // A focus outside the chart, for instance in the patient list, does not count; the key
        // then goes to the chart itself.
        QWidget *focus = QApplication::focusWidget();
        return focus && chart.isAncestorOf(focus) ? focus : &chart;
    }
    // Types into a window's cell editor and presses Enter, as a nurse does.
    static void key(QLineEdit *editor, const QString &text)
    {
        // The focus comes first and the whole text is selected, so what is typed replaces whatever
        // the cell already held. Return then commits the cell, and the next call types into the
        // cell the window moved to.
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Saves from the keyboard as the nurse does: the window in front, the
    // focus in its cell editor, Alt+S (the button clicks once its press has shown).
    void saveFromKeyboard(QLineEdit *editor)
    {
        menu->activateWindow();
        QApplication::setActiveWindow(menu.get());
        editor->setFocus();
        // Checked on its own, so that a lost focus is reported as such and not as a save that did
        // not happen.
        EXPECT_TRUE(editor->hasFocus()) << "the cell editor has the focus";
        QTest::keyClick(editor, Qt::Key_S, Qt::AltModifier);
        // The button shows its press, then clicks and comes up once the save has run.
        const auto pressed = [this] {
            // The whole main window is searched because the helper serves several windows and does
            // not know which button Alt+S reached.
            const QList<QAbstractButton *> buttons = menu->findChildren<QAbstractButton *>();
            return std::any_of(buttons.begin(), buttons.end(), [](const QAbstractButton *b) { return b->isDown(); });
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return !pressed(); }, 30000)) << "the save button stays pressed";
    }
    // Runs `action` on the modal window of class T as soon as it is the
    // active one (nested modal windows open while another is waiting).
    template <class T>
    static void whenShown(std::function<void(T &)> action, const QString &objectName = {})
    {
        // The timer polls for the window because the call that opens it blocks. So whenShown has
        // to be set up before that call, and a nested window is arranged inside the action of the
        // outer one.
        auto *timer = new QTimer(testsupport::waitsOfThisTest());
        // Shared between the copies of the lambda that std::function and Qt may make, so that they
        // agree on whether the action has run.
        auto done = std::make_shared<bool>(false);
        QObject::connect(timer, &QTimer::timeout, [timer, action, done, objectName] {
            // The cast gives null for a window of another class, so the wait simply goes on while
            // an outer window is in front.
            auto *window = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!window || *done || (!objectName.isEmpty() && window->objectName() != objectName))
                return;
            *done = true;
            // The timer stops before the action runs: the action may open windows with event loops
            // of their own, and a tick in there would run it again. deleteLater is used because
            // the timer is still emitting its signal.
            timer->stop();
            timer->deleteLater();
            action(*window);
        });
        timer->start(10);
    }

    db::Connection &conn() { return sqlconnection(); }
    QVariant scalar(const QString &sql, const QVariantList &params = {})
    {
        const db::Recordset rs = conn().query(sql, params);
        // No row gives an invalid QVariant, which callers read as an empty string or as 0.
        return rs.eof() ? QVariant() : rs.value(0);
    }
    int count(const QString &tableWithWhere, const QVariantList &params = {})
    {
        // The table and its condition are joined into the statement as text; the values belong in
        // params, one for each question mark and in their order.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tableWithWhere, params).toInt();
    }
    // The text of the last report a command handed over.
    QString lastReport(const QString &fileName)
    {
        // Searched from the back, so the newest report of that name is used. When there is none,
        // the text returned says so and turns up in the message of the check that fails on it.
        for (auto call = reports->calls.rbegin(); call != reports->calls.rend(); ++call)
            if (call->fileName() == fileName)
                return ReportText(call->path, call->values);
        return QStringLiteral("(no %1)").arg(fileName);
    }

    // Shared by the whole suite and only read by the tests, which work on the copies in data.
    static QTemporaryDir *demo;
    QTemporaryDir data;
    QTemporaryDir lockFolder;
    std::unique_ptr<FakePrompts> prompts;
    std::unique_ptr<FakeValidation> validations;
    std::unique_ptr<FakeSupervisor> supervisors;
    std::unique_ptr<FakeReports> reports;
    std::unique_ptr<FakePickers> pickers;
    std::unique_ptr<mdiDRMenu> menu;
    QTimer doctorPrompt;
    QTimer strayWindows;

private:
    QByteArray m_savedFolder;
    // A QPointer turns null when its window is deleted, so the watch never compares with or closes
    // a window that is gone.
    QPointer<QWidget> m_modal;
    QElapsedTimer m_modalSince;
};

QTemporaryDir *NursesDay::demo = nullptr;

TEST_F(NursesDay, OneMotherFromTheLoginToHerLedgerAndTheDaysAudit)
{
    ASSERT_NO_FATAL_FAILURE(logIn());

    // Step 2: the patient list, a search by name, the chart of a current mother.
    frmSearch &patients = list();
    frmFinal &chart = findAndOpen(QStringLiteral("DELA ROSA"), Mother);
    // Read while the search result still stands: one row found, and that row the current one.
    EXPECT_EQ(patients.lblRecNum->text(), QStringLiteral("1  out of  1")) << "step 2: the search finds her alone";
    EXPECT_EQ(chart.txtPatient->text().trimmed(), MotherName) << "step 2: her chart";
    EXPECT_EQ(chart.txtRoom->text(), QStringLiteral("DR-01")) << "step 2";
    // Her ledger as the day begins.
    const double morningTotal = ledgerTotal(ledger());

    // Step 3: a laboratory order sent; its request form carries the
    // reference number of its bill line.
    tickExam(*sendPage(chart).lstListLaboratory, QStringLiteral("CBC"));
    // Cleared before the save, so a failure message holds only what the save itself said.
    prompts->clear();
    sendPage(chart).cmdSave_Click();
    const db::Recordset labBill = conn().query(QStringLiteral(
        "SELECT RefNum, Amount FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND RevenueID = 'LB' AND ItemID = 'CBC'"), {Mother});
    ASSERT_EQ(labBill.rowCount(), 1) << "step 3: one bill line for the CBC; " << said(*prompts);
    // The reference is kept for later steps: the ledger in step 7 and the audit in step 8 must
    // show it.
    const QString labRef = labBill.text(QStringLiteral("RefNum")).trimmed();
    EXPECT_FALSE(labRef.isEmpty()) << "step 3";
    // Fatal, since back() on an empty container is undefined.
    ASSERT_FALSE(reports->calls.empty()) << "step 3: no laboratory request form";
    const reportcalls::ReportCall &form = reports->calls.back();
    EXPECT_EQ(form.fileName(), QStringLiteral("LabRequestForm.RPT")) << "step 3";
    // At least ten values must be there before the reference number is read at index 9.
    ASSERT_GE(form.values.size(), 10) << "step 3";
    EXPECT_EQ(form.values[9].toString().trimmed(), labRef) << "step 3: the form's reference number is the bill line's";
    EXPECT_TRUE(ReportText(form.path, form.values).contains(labRef)) << "step 3: the form prints it";

    // Step 4: a medicine requested with F6 and sent; Close with a typed line asks first.
    pickers->pickCode(16, QStringLiteral("TID"));
    const QString discard = QStringLiteral("There are entries in this window that were not saved. Discard them?");
    whenShown<frmPHEntry>([&](frmPHEntry &entry) {
        key(entry.txtEntry, QStringLiteral("10005"));
        key(entry.txtEntry, QStringLiteral("TID"));
        // The cell is chosen directly, so the remark lands in row 1 whatever cell the Return after
        // the frequency led to.
        entry.entry().moveTo(1, RequestEntryWindow::ColRemarks);
        key(entry.txtEntry, QStringLiteral("FOR PAIN"));
        prompts->clear();
        entry.cmdMedOption[0]->click();   // Save: sent
        // If the save left the window open it is closed here; otherwise the key press that opened
        // it would never return.
        if (entry.isVisible())
            entry.cmdMedOption[1]->click();
    });
    // Returns only after the entry window has closed, so the query that follows sees the finished
    // request.
    QTest::keyClick(keyboardIn(chart), Qt::Key_F6);
    // Limited to today, so a request the demo data already holds from an earlier day cannot pass
    // for this one.
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurseCommunicationFile WHERE IDNum = ? AND RevenueID = 'PH' AND ItemID = '10005' "
                                   "AND RequestDate >= CONVERT(date, GETDATE())"),
                    {Mother}),
              1)
        << "step 4: the medicine request was sent; " << said(*prompts);
    QStringList closing;
    bool stayedOpen = false;
    whenShown<frmPHEntry>([&](frmPHEntry &entry) {
        key(entry.txtEntry, QStringLiteral("10006"));
        key(entry.txtEntry, QStringLiteral("TID"));
        prompts->clear();
        prompts->answers = {prompts::Answer::No};
        entry.cmdMedOption[1]->click();
        // The texts are copied before the second Close, which may ask again and add to them.
        closing = prompts->texts();
        stayedOpen = entry.isVisible();
        prompts->answers = {prompts::Answer::Yes, prompts::Answer::Yes};
        if (entry.isVisible())
            entry.cmdMedOption[1]->click();
        // The last way out: a window still open after Yes is rejected, so the test goes on to its
        // checks.
        if (entry.isVisible())
            entry.reject();
    });
    QTest::keyClick(keyboardIn(chart), Qt::Key_F6);
    // value(0) gives an empty string when nothing was asked, so a missing question fails the check
    // without an index out of range.
    EXPECT_EQ(closing.value(0), discard) << "step 4: Close with a typed line asks first";
    EXPECT_TRUE(stayedOpen) << "step 4: No keeps the window and its line";

    // Step 5: "Post Charges": a service and a supply posted.
    chart.cmdNextPatient_Click(5);
    // The charge window is not modal: the click returns at once and the window is fetched from the
    // registry, which gives null if it did not open.
    frmCharge *charges = ui::WindowRegistry::instance().find<frmCharge>();
    ASSERT_NE(charges, nullptr) << "step 5: " << said(*prompts);
    prompts->clear();
    key(charges->txtEntry, QStringLiteral("OR"));
    // The answer is laid ready before the item code is entered, because the question comes up
    // while that Return is handled.
    prompts->answers = {prompts::Answer::No};   // "Is it Stat/Holiday?"
    key(charges->txtEntry, QStringLiteral("OR010"));
    key(charges->txtEntry, QStringLiteral("1"));
    // The pick has to be set before the item's text is entered, since GAUZE is a name that the
    // picker resolves to CS0001.
    pickers->pickItem(QStringLiteral("CS0001"));
    key(charges->txtEntry, QStringLiteral("CS"));
    prompts->answers = {prompts::Answer::No};
    key(charges->txtEntry, QStringLiteral("GAUZE"));
    key(charges->txtEntry, QStringLiteral("3"));
    prompts->clear();
    saveFromKeyboard(charges->txtEntry);
    // A supply is posted to the stock card and a service to the daily bill; the slip number read
    // here is what ties the two together.
    const QString slip = scalar(QStringLiteral("SELECT RefNum FROM INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = 'CS0001'"),
                                {Mother})
                             .toString()
                             .trimmed();
    ASSERT_FALSE(slip.isEmpty()) << "step 5: the supply was posted; " << said(*prompts);
    EXPECT_EQ(count(QStringLiteral("BILLING..tbBillDailyBill WHERE IDNum = ? AND ItemID = 'OR010' AND RefNum = ?"), {Mother, slip}), 1)
        << "step 5: the service under the same slip";
    const QString slipText = lastReport(QStringLiteral("Charge_Slip_New.RPT"));
    EXPECT_TRUE(slipText.contains(QStringLiteral("OR010")) && slipText.contains(QStringLiteral("CS0001"))) << "step 5: the slip's lines\n"
                                                                                                           << slipText.toStdString();
    const double serviceAmount =
        scalar(QStringLiteral("SELECT Amount FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND ItemID = 'OR010'"), {Mother}).toDouble();
    // Kept apart from the service's amount because step 6 returns the supply, so that only the
    // service stays in the ledger's total.
    const double supplyAmount =
        scalar(QStringLiteral("SELECT Amount FROM INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = 'CS0001'"), {Mother}).toDouble();
    EXPECT_DOUBLE_EQ(supplyAmount, 38.25) << "step 5: three gauze at 12.75";
    const QString gauzeOnHand =
        QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvOnHand WHERE LocationID = '21' AND ItemID = 'CS0001'");
    // 500 less the 3 posted leaves 497; step 6 brings the same figure back to 500.
    EXPECT_DOUBLE_EQ(scalar(gauzeOnHand).toDouble(), 497) << "step 5: the three gauze left the central supply's 500";
    // Formatted as the slip prints it, with two decimals and thousands commas, so a sum of 1238.25
    // is looked for as 1,238.25.
    const QString slipTotal = QLocale(QLocale::English).toString(serviceAmount + supplyAmount, 'f', 2);
    EXPECT_TRUE(slipText.contains(slipTotal)) << "step 5: the slip's total " << slipTotal.toStdString() << "\n"
                                              << slipText.toStdString();
    EXPECT_TRUE(slipText.contains(QStringLiteral("Admission Type: NEW ADMISSION")) && !slipText.contains(QStringLiteral("Account:")))
        << "step 5: the slip says what its admission type is\n" << slipText.toStdString();

    // The same window, rows typed, opened from a second mother's chart: it
    // asks, and No keeps the first mother's rows and name.
    key(charges->txtEntry, QStringLiteral("OR"));
    // The save must empty the grid and bring the entry back to row 1; otherwise the code typed
    // next would land in another cell.
    EXPECT_EQ(charges->mshflexEntry->TextMatrix(1, charging::col::Department).trimmed(), QStringLiteral("OR"))
        << "step 5: the first entry after a keyboard save is row 1's department";
    // Two answers this time, used in order, as the same service was already posted today.
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::No};   // posted today: repeat it; not stat
    key(charges->txtEntry, QStringLiteral("OR010"));
    key(charges->txtEntry, QStringLiteral("1"));
    frmFinal &second = findAndOpen(QStringLiteral("ESPINOSA"), SecondMother);
    prompts->clear();
    // No means that the typed rows are kept, so the window must stay with the first mother
    // although it was asked for from the second one's chart.
    prompts->answers = {prompts::Answer::No};
    second.cmdNextPatient_Click(5);
    EXPECT_EQ(prompts->texts().value(0), discard) << "step 5: the typed rows are asked about";
    EXPECT_EQ(charges->txtId->text().trimmed(), Mother) << "step 5: the rows stay the first mother's";
    EXPECT_EQ(charges->openedFor().IDNum, Mother) << "step 5";
    // All her lines are compared with those from before today. They are equal only if none was
    // added today, and the demo's own number of lines need not be known.
    EXPECT_EQ(count(QStringLiteral("BILLING..tbBillDailyBill WHERE IDNum = ?"), {SecondMother}),
              count(QStringLiteral("BILLING..tbBillDailyBill WHERE IDNum = ? AND TransDate < CONVERT(date, GETDATE())"),
                    {SecondMother}))
        << "step 5: nothing posted to the second mother";
    // Yes discards the row typed above, so the window can close without posting it.
    prompts->answers = {prompts::Answer::Yes};
    charges->close();

    // Step 6: the supply returned in full through the supply return window
    // of her chart's Central Supply menu.
    frmFinal &again = findAndOpen(QStringLiteral("DELA ROSA"), Mother);
    // Each wait is set up before the click that needs it: the menu window's before the chart
    // button, the return window's before the menu's button. After the given work both windows are
    // closed if still open, so the blocked clicks return.
    const auto returnSupplies = [&](const std::function<void(frmReturn &)> &work) {
        whenShown<frmPharmacyRequest>([&](frmPharmacyRequest &menuWindow) {
            whenShown<frmReturn>([&](frmReturn &window) {
                work(window);
                // Enough answers for the questions that closing with entries may ask.
                prompts->answers = {prompts::Answer::Yes, prompts::Answer::Yes};
                if (window.isVisible())
                    window.cmdClose_Click();
            });
            menuWindow.cmdRequest[3]->click();   // "Post Returned Supplies"
            if (menuWindow.isVisible())
                menuWindow.close();
        });
        again.cmdNextPatient[2]->click();
    };
    // Picks the issued line of `code` in the issued-items list, noting what it offered.
    const auto pick = [](frmReturn &window, const QString &code, QStringList &offered) {
        // Any dialog passes the cast to QDialog, so the object name is what tells the issued-items
        // list from the return window under it.
        whenShown<QDialog>([&offered, code](QDialog &list) {
            auto *table = list.findChild<QTableWidget *>();
            for (int r = 0; table && r < table->rowCount(); ++r) {
                // Every code is noted before the choice is made, so a failure can show what the
                // list offered.
                offered << table->item(r, 1)->text().trimmed();
                if (table->item(r, 1)->text().trimmed() == code)
                    table->selectRow(r);
            }
            // Without the wanted line the list is rejected; accepting it could take some other
            // supply.
            if (offered.contains(code))
                list.accept();
            else
                list.reject();
        }, QStringLiteral("IssuedItemsList"));
        window.cmdEntry_Click();
    };
    QStringList offered;
    QString memoCall;
    returnSupplies([&](frmReturn &window) {
        pick(window, QStringLiteral("CS0001"), offered);
        // Nothing is saved when the gauze was not offered. The lambda just ends, and
        // returnSupplies closes the windows.
        if (!offered.contains(QStringLiteral("CS0001")))
            return;
        window.txtEntry->setText(QStringLiteral("3"));
        window.txtEntry_KeyDown(Qt::Key_Return);
        prompts->clear();
        window.cmdPrintSave_Click();
    });
    EXPECT_TRUE(offered.contains(QStringLiteral("CS0001"))) << "step 6: the gauze charged in step 5 is offered for return; offered "
                                                            << offered.join(' ').toStdString() << "; " << said(*prompts);
    // The loop does not stop at the first match, so the last credit memo printed is the one
    // checked.
    const reportcalls::ReportCall *memo = nullptr;
    for (const reportcalls::ReportCall &call : reports->calls)
        if (call.fileName() == QStringLiteral("CMSlip.rpt"))
            memo = &call;
    QString memoNumber;
    EXPECT_NE(memo, nullptr) << "step 6: no credit memo; " << said(*prompts);
    // The values are read by fixed index up to 10, so their number is checked first. A missing
    // memo leaves memoNumber empty, and the later steps still run and report on their own.
    if (memo && memo->values.size() == 11) {
        EXPECT_EQ(memo->values[5].toString(), QStringLiteral("SANTOS, MARIA CRUZ")) << "step 6: the memo names the nurse";
        EXPECT_EQ(memo->values[6].toString(), Nurse) << "step 6: with her code";
        EXPECT_TRUE(memo->values[10].toString().startsWith(Reason))
            << "step 6: and the reason she typed: " << memo->values[10].toString().toStdString();
        memoNumber = memo->values[7].toString();
        const QString memoText = ReportText(memo->path, memo->values);
        EXPECT_TRUE(memoText.contains(QStringLiteral("Total: 38.25"))) << "step 6: the memo's total as an amount\n"
                                                                     << memoText.toStdString();
        EXPECT_FALSE(memoText.contains(QStringLiteral("INITIAL"))) << "step 6: no dispenser on a first print\n"
                                                                   << memoText.toStdString();
    }
    // The line must carry both the slip that issued the gauze and the memo that returned it, so
    // the return can be traced to its charge.
    EXPECT_EQ(count(QStringLiteral("INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = 'CS0001' AND RefNum = ? "
                                   "AND CreditMemoNum = ? AND Quantity = 3"),
                    {Mother, slip, memoNumber}),
              1)
        << "step 6: the three returned are on the stock card under the memo " << memoNumber.toStdString();
    EXPECT_DOUBLE_EQ(scalar(gauzeOnHand).toDouble(), 500) << "step 6: the three returned are back in the central supply";
    // A second return of the same supply is refused: nothing is left to return.
    QStringList offeredAgain;
    // This time the list is only opened and read; with nothing to pick it is rejected and nothing
    // is saved.
    returnSupplies([&](frmReturn &window) { pick(window, QStringLiteral("CS0001"), offeredAgain); });
    EXPECT_FALSE(offeredAgain.contains(QStringLiteral("CS0001"))) << "step 6: the returned gauze is not offered again";
    // Two lines in all, the issue and its one return.
    EXPECT_EQ(count(QStringLiteral("INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = 'CS0001'"), {Mother}), 2)
        << "step 6: no second return";

    // Step 7: another mother's delivery record opened from "Delivery List
    // Entry" and closed; then the chosen mother's ledger from the menu.
    bool recordOpened = false;
    whenShown<frmPatientIndex>([&](frmPatientIndex &index) {
        index.txtHospNum->setText(IndexMother);
        bool cancel = false;
        // Setting the text does not run the field's validation, so it is called by hand; it is
        // what fills the admission list.
        index.txtHospNum_Validate(cancel);
        // Row 0 holds the headings, so more than one row means that an admission was found.
        if (index.grdAdmissionList->Rows() > 1) {
            index.grdAdmissionList->setRow(1);
            // Set up before the double click, which does not return until the delivery record
            // closes.
            whenShown<frmDelivery>([&](frmDelivery &record) {
                recordOpened = true;
                record.reject();
            });
            index.grdAdmissionList_DblClick();
        }
        // Closed whether or not a record was opened, or the menu command below would not return.
        index.cmdClose_Click();
    });
    menu->mnuDeliveryList->trigger();
    EXPECT_TRUE(recordOpened) << "step 7: the delivery record of " << IndexMother.toStdString();
    // The ledger is for the mother chosen in the list; looking at another mother's record in
    // between must not have changed that.
    const QString book = ledger();
    const double labAmount = labBill.value(QStringLiteral("Amount")).toDouble();
    EXPECT_TRUE(book.contains(MotherName)) << "step 7: her name\n" << book.toStdString();
    for (const QString &number : {MotherHospNum, Mother})
        EXPECT_TRUE(book.contains(number)) << "step 7: her number " << number.toStdString() << "\n" << book.toStdString();
    EXPECT_FALSE(book.contains(IndexMother)) << "step 7: nothing of the index's mother\n" << book.toStdString();
    // An empty memo number is replaced by a text that the ledger cannot hold, because contains()
    // is true for an empty string and the check would pass without a memo.
    for (const QString &charge : {labRef, slip, memoNumber.isEmpty() ? QStringLiteral("(the step 6 memo)") : memoNumber})
        EXPECT_TRUE(book.contains(charge)) << "step 7: the charge " << charge.toStdString() << "\n" << book.toStdString();
    // The gauze adds 38.25 and its return takes 38.25 off, so only the laboratory and service
    // amounts remain on top of the morning's total. The small tolerance allows for the rounding of
    // double sums.
    EXPECT_NEAR(ledgerTotal(book), morningTotal + labAmount + serviceAmount, 0.001)
        << "step 7: the total adds the day's charges (the gauze returned)\n" << book.toStdString();

    // Step 8: the day's Audit Report holds the charges of steps 3 to 5.
    reports->calls.clear();
    // The period window is answered with today for both dates, so the report covers just the day
    // of the test.
    whenShown<frmReport>([](frmReport &period) {
        period.dtpFrom->setDate(QDate::currentDate());
        period.dtpTo->setDate(QDate::currentDate());
        period.cmdOption_Click(0);
    });
    menu->mnuAudit->trigger();
    const QString audit = lastReport(QStringLiteral("Audit_report.RPT"));
    for (const QString &charge : {labRef, slip})
        EXPECT_TRUE(audit.contains(charge)) << "step 8: the charge " << charge.toStdString() << "\n" << audit.toStdString();
    // The item codes are looked for besides the slip numbers, because the service and the supply
    // share one slip and its number alone would not prove both lines.
    for (const QString &item : {QStringLiteral("CBC"), QStringLiteral("OR010"), QStringLiteral("CS0001")})
        EXPECT_TRUE(audit.contains(item)) << "step 8: " << item.toStdString() << "\n" << audit.toStdString();
}


TEST_F(NursesDay, AssessmentsThenADischargeAndALateCharge)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    // A mother whose Delivery Room charges go by cash: she is assessed first.
    const QString cashMother = QStringLiteral("400103");
    frmFinal &chart = findAndOpen(QStringLiteral("CABRERA"), cashMother);

    // Step 9: a CASH assessment of a stat supply, saved from the keyboard:
    // the amount to the centavo, the slip in front, the next entry on row 1.
    reports->toEngine = true;
    chart.cmdNextPatient_Click(7);
    auto *cash = ui::WindowRegistry::instance().find<frmCashAssessment>();
    ASSERT_NE(cash, nullptr) << "step 9: " << said(*prompts);
    // As in step 5, the picked item is set before the text that opens the picker.
    pickers->pickItem(QStringLiteral("CS0001"));
    key(cash->txtEntry, QStringLiteral("CS"));
    prompts->answers = {prompts::Answer::Yes};   // "Is it Stat/Holiday?"
    key(cash->txtEntry, QStringLiteral("GAUZE"));
    key(cash->txtEntry, QStringLiteral("3"));
    // 3 x 12.75 is 38.25; 30% of one unit is 3.825; together 42.075, which has to be rounded up to
    // 42.08.
    EXPECT_EQ(cash->entryGrid().TextMatrix(1, charging::col::Amount).trimmed(), QStringLiteral("42.08"))
        << "step 9: 3 x 12.75 with one unit's 30% stat surcharge, to the centavo";
    prompts->clear();
    saveFromKeyboard(cash->txtEntry);
    // Compared as text, so a stored 42.075 would fail even though it may print as 42.08.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM STATION..tbDRAssessment WHERE IDNum = ? AND ItemID = 'CS0001'"), {cashMother})
                  .toString(),
              QStringLiteral("42.08"))
        << "step 9: the stored amount is the slip's; " << said(*prompts);
    // The active subwindow can be null, so it is tested before its widget is asked for its name.
    const QMdiSubWindow *front = menu->mdiArea->activeSubWindow();
    EXPECT_TRUE(front && front->widget()->objectName() == QStringLiteral("frmReportViewer")) << "step 9: the cash slip is in front";
    EXPECT_EQ(cash->window(), menu.get()) << "step 9: the cash window lives in the main window, so nothing covers its slip";
    // Either of the two slip forms will do, as long as the one printed carries the rounded amount.
    EXPECT_TRUE(lastReport(QStringLiteral("Assessment_Slip_BlankForm.rpt")).contains(QStringLiteral("42.08"))
                || lastReport(QStringLiteral("Assessment_Slip.rpt")).contains(QStringLiteral("42.08")))
        << "step 9: the slip prints 42.08";
    key(cash->txtEntry, QStringLiteral("OR"));
    EXPECT_EQ(cash->entryGrid().TextMatrix(1, charging::col::Department).trimmed(), QStringLiteral("OR"))
        << "step 9: the first entry after a keyboard save is row 1's department";
    prompts->answers = {prompts::Answer::Yes};
    cash->close();

    // The clinical assessment of a visit registered as cash, from her chart:
    // the window is modal and its slip is modal over it.
    const QString visit = QStringLiteral("400202B");
    // The list is switched to its second patient type first, so that the search looks among the
    // visits where she is registered.
    list().optPatientType[1]->click();
    frmFinal &visitChart = findAndOpen(QStringLiteral("BONGHANOY"), visit);
    // Counted beforehand, since the demo data may already hold an assessment of this item for her.
    const int clinicalBefore = count(QStringLiteral("STATION..tbDRAssessment WHERE IDNum = ? AND ItemID = 'OR010'"), {visit});
    visitChart.cmdNextPatient_Click(9);
    auto *clinical = ui::WindowRegistry::instance().find<assessments::frmAssessmentClinical>();
    // The window is modal and yet the click has returned, so the test drives it from here without
    // whenShown.
    ASSERT_TRUE(clinical && clinical->isVisible()) << "step 9: the clinical assessment opens from her chart; " << said(*prompts);
    EXPECT_TRUE(clinical->isModal()) << "step 9: the clinical window is modal";
    QTimer remarks;   // the remarks it asks for a row: none to add
    // This timer goes on answering, where whenShown would answer once, as the remarks may be asked
    // for more than one row.
    QObject::connect(&remarks, &QTimer::timeout, [] {
        if (auto *asked = qobject_cast<assessments::frmClinicalAssessmentRemarks *>(QApplication::activeModalWidget()))
            asked->cmdOption->click();
    });
    remarks.start(20);
    key(clinical->txtEntry, QStringLiteral("OR"));
    prompts->answers = {prompts::Answer::No};   // "Is it Stat/Holiday?", when asked
    key(clinical->txtEntry, QStringLiteral("OR010"));
    key(clinical->txtEntry, QStringLiteral("1"));
    bool slipOverIt = false;
    QTimer watch;
    // The slip opens inside the save click and blocks it, so this timer has to close it. The
    // parent is read before the close, while the slip is still there to ask.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (qobject_cast<report::frmReportMedicationsheet *>(modal)) {
            slipOverIt = modal->parentWidget() == clinical;
            modal->close();
        }
    });
    watch.start(20);
    // No answers are left over from the stat question, so none can be taken by a prompt of the
    // save.
    prompts->answers.clear();
    clinical->Command1[0]->click();
    watch.stop();
    EXPECT_EQ(count(QStringLiteral("STATION..tbDRAssessment WHERE IDNum = ? AND ItemID = 'OR010'"), {visit}), clinicalBefore + 1)
        << "step 9: the clinical assessment was saved; " << said(*prompts);
    const QVariant clinicalAmount = scalar(
        QStringLiteral("SELECT Amount FROM STATION..tbDRAssessment WHERE IDNum = ? AND ItemID = 'OR010' ORDER BY AssessDate DESC"), {visit});
    // Rounding to two decimals must change nothing: 42.08 would pass, while 42.075 would differ
    // from its rounded value.
    EXPECT_EQ(QString::number(clinicalAmount.toDouble(), 'f', 2).toDouble(), clinicalAmount.toDouble())
        << "step 9: the clinical amount is kept to the centavo";
    EXPECT_TRUE(slipOverIt) << "step 9: the clinical slip is modal over its window";
    const QString clinicalSlip = lastReport(QStringLiteral("Assessment_Slip_BlankForm.rpt"));
    EXPECT_TRUE(clinicalSlip.contains(QStringLiteral("Admission Type: OPD CASH"))) << "step 9\n" << clinicalSlip.toStdString();
    EXPECT_FALSE(clinicalSlip.contains(QStringLiteral("Remarks")) || clinicalSlip.contains(QStringLiteral("FOR OR")))
        << "step 9: a row without remarks prints no remarks line\n" << clinicalSlip.toStdString();
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::Yes};
    clinical->close();
    // Back to recording only, so the slips of step 10 open no viewer.
    reports->toEngine = false;

    // Step 10: the discharge of the mother billing has cleared, then a late
    // charge for her through "Receivable Update".
    const QString leaving = QStringLiteral("400102");
    whenShown<frmDischargeComm>([&](frmDischargeComm &list) {
        const int row = list.mshFlexDcrList->findRow(1, leaving);
        // Row 0 is the heading. If she is not listed the window is just closed, and the check of
        // her discharge date reports the failure.
        if (row < 1) {
            list.close();
            return;
        }
        list.mshFlexDcrList->setRow(row);
        list.mshFlexDcrList_DblClick();
        list.optResults[1]->click();
        list.optDisposition[0]->click();
        // A diagnosis already on record is kept; one is typed only where the field is empty.
        if (list.txtFinalDiagnosis->toPlainText().trimmed().isEmpty())
            list.txtFinalDiagnosis->setPlainText(QStringLiteral("G2P2 (2002) DELIVERED NSD"));
        prompts->clear();
        prompts->answers = {prompts::Answer::Yes};
        // The list is still open when the discharge runs, so the prompts cleared just before hold
        // only what the discharge says.
        list.lblExit_Click(1);
        if (list.isVisible())
            list.close();
    });
    // Set up above and started here: the call returns once the discharge window has closed.
    menu->cmdDischarge_Click();
    // An empty DcrDate reads as an empty string, which means that she is still admitted.
    EXPECT_FALSE(scalar(QStringLiteral("SELECT DcrDate FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {leaving}).toString().isEmpty())
        << "step 10: she is discharged; " << said(*prompts);
    EXPECT_TRUE(prompts->contains(QStringLiteral("Patient successfully discharged."))) << "step 10: " << said(*prompts);

    menu->mnuRUpdate->trigger();
    auto *late = ui::WindowRegistry::instance().find<frmRecievable>();
    ASSERT_NE(late, nullptr) << "step 10: " << said(*prompts);
    // The search window is opened by the click further down; it looks for her by last name and the
    // admission number picks the row, in case others share the name.
    whenShown<frmSearchRecievable>([&](frmSearchRecievable &search) {
        search.optPatientType[0]->click();
        search.txtSearch[0]->setText(QStringLiteral("VILLAREAL"));
        search.Command1->click();
        const int row = search.mshflexList->findRow(2, leaving);
        if (row > 0) {
            search.mshflexList->setRow(row);
            search.mshflexList_DblClick();
        }
        // If no row was chosen the search is left through its other button, so the click that
        // opened it can return.
        if (search.isVisible())
            search.Command2->click();
    });
    late->Command1[3]->click();
    // Checked before anything is typed, as the entries that follow are posted to whoever this
    // window holds.
    EXPECT_EQ(late->txtId->text().trimmed(), leaving) << "step 10: the late charge is for her; " << said(*prompts);
    key(late->txtEntry, QStringLiteral("OR"));
    prompts->answers = {prompts::Answer::No};
    key(late->txtEntry, QStringLiteral("OR010"));
    key(late->txtEntry, QStringLiteral("1"));
    // Cleared so that the slip found below can only be the late charge's.
    reports->calls.clear();
    prompts->clear();
    prompts->answers.clear();
    late->Command1[0]->click();
    const QString lateSlip = scalar(QStringLiteral("SELECT RefNum FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND ItemID = 'OR010'"),
                                    {leaving})
                                 .toString()
                                 .trimmed();
    EXPECT_FALSE(lateSlip.isEmpty()) << "step 10: the late charge is posted; " << said(*prompts);
    const QString lateSlipText = lastReport(QStringLiteral("Charge_Slip_New.RPT"));
    // The number, the name and the item are all required, so a slip of another patient or another
    // charge does not pass.
    EXPECT_TRUE(lateSlipText.contains(lateSlip) && lateSlipText.contains(QStringLiteral("VILLAREAL")) && lateSlipText.contains(QStringLiteral("OR010")))
        << "step 10: her slip\n" << lateSlipText.toStdString();
}

// A medicine of the station's own stock (DF) charged through "Post
// Charges" on the demo hospital, which does not ask for dosages: it posts as
// a supply does. Where the station asks for dosages, a medicine without one
// is still refused, before anything is written.
TEST_F(NursesDay, AMedicinePostsWithoutADosageUnlessTheStationAsksForOne)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    frmFinal &chart = findAndOpen(QStringLiteral("DELA ROSA"), Mother);
    const QString stockCard = QStringLiteral("INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = 'DF0002'");
    // The demo data may already hold this medicine for her, so the later checks compare with this
    // number.
    const int before = count(stockCard, {Mother});

    chart.cmdNextPatient_Click(5);
    frmCharge *charges = ui::WindowRegistry::instance().find<frmCharge>();
    ASSERT_NE(charges, nullptr) << said(*prompts);
    // A width of 0 is how the grid hides the column; the second half of the test expects it above
    // 0.
    EXPECT_EQ(charges->mshflexEntry->ColWidth(charging::col::Dosage), 0) << "no dosage column";
    pickers->pickItem(QStringLiteral("DF0002"));
    key(charges->txtEntry, QStringLiteral("DF"));
    key(charges->txtEntry, QStringLiteral("DF0002"));
    key(charges->txtEntry, QStringLiteral("1"));
    prompts->clear();
    reports->calls.clear();
    saveFromKeyboard(charges->txtEntry);
    // Other prompts are allowed; only a refusal for the dosage would be wrong here.
    for (const QString &text : prompts->texts())
        EXPECT_FALSE(text.startsWith(QStringLiteral("DOSAGE ID"))) << text.toStdString();
    ASSERT_EQ(count(stockCard, {Mother}), before + 1) << "the medicine is on her stock card; " << said(*prompts);
    // Earlier lines of the same medicine may exist, so the highest slip number is taken as that of
    // the line just added.
    const QString slip =
        scalar(QStringLiteral("SELECT MAX(RefNum) FROM ") + stockCard, {Mother}).toString().trimmed();
    EXPECT_EQ(count(QStringLiteral("INVENTORY..tbInvStockCard WHERE RefNum = ? AND ItemID = 'DF0002' AND Quantity = 1"), {slip}),
              1);
    const QString slipText = lastReport(QStringLiteral("Charge_Slip_New.RPT"));
    EXPECT_TRUE(slipText.contains(QStringLiteral("DF0002")) && slipText.contains(slip)) << "on the slip\n"
                                                                                         << slipText.toStdString();
    const QString ledgerText = ledger();
    EXPECT_TRUE(ledgerText.contains(QStringLiteral("DF0002")) && ledgerText.contains(slip)) << "on her ledger\n"
                                                                                             << ledgerText.toStdString();
    prompts->answers = {prompts::Answer::Yes};
    charges->close();

    // The station asks for dosages: the dosage list closed without a choice
    // leaves the row without one, and the save refuses it.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) "
                                  "VALUES ('DRShowDosagePostMedicines', '1', '1')"));
    // Opened anew after the setting was written, since the window has to show the dosage column
    // from the start.
    chart.cmdNextPatient_Click(5);
    charges = ui::WindowRegistry::instance().find<frmCharge>();
    ASSERT_NE(charges, nullptr) << said(*prompts);
    EXPECT_GT(charges->mshflexEntry->ColWidth(charging::col::Dosage), 0) << "the dosage column";
    const QString gauze = QStringLiteral("INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = 'CS0001'");
    const int gauzeBefore = count(gauze, {Mother});
    // A valid supply goes in row 1 and the medicine without a dosage after it, so a save that
    // wrote row by row would post the gauze before it met the bad row.
    pickers->pickItem(QStringLiteral("CS0001"));
    key(charges->txtEntry, QStringLiteral("CS"));
    key(charges->txtEntry, QStringLiteral("GAUZE"));
    key(charges->txtEntry, QStringLiteral("1"));
    // The empty code makes the dosage list close without a choice.
    pickers->pickCode(16, QString());
    pickers->pickItem(QStringLiteral("DF0002"));
    prompts->clear();
    key(charges->txtEntry, QStringLiteral("DF"));
    key(charges->txtEntry, QStringLiteral("DF0002"));
    // Looks only at the last prompt, so it serves both the entry and the save; the middle of the
    // text, which is not compared, may vary.
    const auto refusedForTheDosage = [this] {
        const QString text = prompts->last();
        return text.startsWith(QStringLiteral("DOSAGE ID for METHYLERGONOVINE"))
               && text.endsWith(QStringLiteral(" is empty. The system can't process the specified item."));
    };
    EXPECT_TRUE(refusedForTheDosage()) << "asked at the entry: " << said(*prompts);
    // Without this the entry's refusal would still be the last prompt, and the check of the save
    // would pass even if the save said nothing.
    prompts->clear();
    saveFromKeyboard(charges->txtEntry);
    EXPECT_TRUE(refusedForTheDosage()) << "refused at the save: " << said(*prompts);
    // Still one more than at the start: the medicine posted in the first half and none since.
    EXPECT_EQ(count(stockCard, {Mother}), before + 1) << "nothing more posted";
    EXPECT_EQ(count(gauze, {Mother}), gauzeBefore) << "nor the supply before it";
    // The refused rows are still in the grid, so closing asks about them and Yes discards them.
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::Yes};
    charges->close();
}

} // namespace
