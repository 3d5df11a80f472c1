// Every window a nurse opens on the demo hospital opens with the keyboard
// where she types first: the first box of its entry, the cell editor on the
// first cell of its entry grid, the search box of a list. A window with
// nothing to type opens on its list or on the command it is there for, never
// on a tab strip, a legend or a frame that takes nothing she types; and so
// again when it is opened a second time after she left it on a button.
//
// The table holds every window class of src/ that takes typing, and the
// dialogs, pickers and menus opened on the way to them. The windows it
// leaves out are named in docs/architecture.md, each with its reason.

#include "PickerWindows.h"

#include "assessments/clinical/frmClinicalAssessmentRemarks.h"
#include "charges/ChargeDialogs.h"
#include "charges/frmCdfViewing.h"
#include "charges/frmChargeSlipVerification.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmListPackage.h"
#include "charges/frmMarkUp.h"
#include "charges/frmMarkupSettings.h"
#include "charges/frmMeals.h"
#include "charges/frmPSIReading.h"
#include "charges/frmSpecimenEntry.h"
#include "chart/ChartContext.h"
#include "chart/frmSearch.h"
#include "chart/pages/checkdata/frmCheckData.h"
#include "chart/pages/diet/frmPostDiet.h"
#include "chart/pages/precautions/frmPrecautions.h"
#include "discharge/frmClearPatient.h"
#include "discharge/frmDischargeComm.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/frmDischargeNotice.h"
#include "discharge/frmHBPS.h"
#include "dr_records/frmChart.h"
#include "dr_records/frmDelivery.h"
#include "dr_records/frmLabor.h"
#include "dr_records/frmLaborComm.h"
#include "dr_records/frmPHICRVS.h"
#include "dr_records/frmStaff.h"
#include "late_charges/OpenReceivableUpdate.h"
#include "late_charges/frmRecievable.h"
#include "late_charges/frmSearchRecievable.h"
#include "orders/DepartmentPicker.h"
#include "orders/SendRequestsPage.h"
#include "orders/frmRemarks.h"
#include "orders/frmReprintLabForm.h"
#include "platform/ui/EntryGrid.h"
#include "results/frmXray.h"
#include "results/print/frmAutoPrint.h"
#include "services/access/frmCMRemarks.h"
#include "services/access/frmMessage.h"
#include "services/access/frmRequestingDoctor.h"
#include "services/access/frmSupervisorAccessCode.h"
#include "services/access/frmTransaction_UserValidation.h"
#include "services/access/frmUser.h"
#include "services/access/frmUserLogs.h"
#include "services/access/frmUserRights.h"
#include "services/pickers/Pickers.h"
#include "services/reports/frmReport.h"
#include "services/reports/frmReportMonth.h"
#include "services/reports/frmStockMonitoring.h"
#include "shell/frmInfo.h"
#include "ward_requests/frmListPosted.h"
#include "ward_requests/frmPharmacyRequest.h"
#include "ward_requests/frmReturn.h"
#include "ward_requests/frmRequestReprint.h"
#include "ward_requests/frmTranscription.h"
#include "ward_requests/frmTranscriptionStatus.h"
#include "wider/CodeSearchPicker.h"
#include "wider/LoginDialog.h"
#include "wider/RvsPicker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cctype>
#include <functional>

namespace {

using screentest::PickerWindowsTest;

// A widget by its place: its object name, or its class where it has none,
// up to its window.
std::string placeOf(const QWidget *widget)
{
    // Having no focus widget is a normal outcome here: QApplication::focusWidget() gives null when
    // no widget has the keyboard. It gets a word of its own, so the comparison fails with a
    // readable text and nothing is dereferenced.
    if (!widget)
        return "nothing";
    // The walk goes from the widget outwards and puts each name in front, so the path reads from
    // the window down. An unnamed line edit in an unnamed QWidget of a window named frmMeals gives
    // "frmMeals/QWidget/QLineEdit". The window's own name is added before the loop stops, which
    // lets a failure show that the keyboard is in another window altogether.
    QStringList parts;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        parts.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
        if (w->isWindow())
            break;
    }
    return parts.join(QLatin1Char('/')).toStdString();
}

// The openers in the table are free functions and lambdas outside the class, so the main window
// and the connection are handed out through public functions. An opener gets the running test's
// fixture as an argument and must not keep it, because each test has a new one.
class WindowsOpenWithTheKeyboard : public PickerWindowsTest {
public:
    mdiDRMenu &mainWindow() { return *menu; }
    db::Connection &connection() { return conn(); }

protected:
    // The widget with the keyboard once `window` has opened: it is in front
    // and the keyboard is in it (a window may place it a moment after it
    // shows).
    static QWidget *keyboardIn(QWidget *window)
    {
        // The caller names the widget it expected when it is not this one.
        (void)QTest::qWaitFor([&] {
            // The focus widget is asked for again at every poll, since it may change or be null
            // while the window is still being shown.
            QWidget *focus = QApplication::focusWidget();
            // `window` may itself be a child of a larger window, so its top-level window is the
            // one compared with the active one. The ancestor check then makes sure that the
            // keyboard is inside `window` and not elsewhere in that same top-level window.
            return QApplication::activeWindow() == window->window() && focus && window->isAncestorOf(focus);
        }, 3000);
        settle();
        // The focus is read afresh after the wait, so a late move of the keyboard counts. After a
        // wait that ran its full 3000 ms the result can be null or a widget of another window; it
        // is returned as it is, and the caller's comparison of places reports it.
        return QApplication::focusWidget();
    }
};

using Expected = std::function<QWidget *(QWidget *window)>;

using Work = std::function<void(QWidget *)>;
using T = WindowsOpenWithTheKeyboard;
using Opener = std::function<void(T &, const Work &)>;

// One row of the table. `open` must bring the window up, run the given work on it while it shows,
// and return once that is over. `keyboard` is a function and not a widget because the window does
// not exist when the table is built. `name` is kept as a bare pointer, so it has to be a string
// literal or something else that lives as long as the tests.
struct OpeningCase {
    const char *name;
    Opener open;
    Expected keyboard;   // where the keyboard is once it has opened
};

// GoogleTest finds this by argument-dependent lookup when it prints a test's parameter. Without it
// the struct, which has no output operator, would be printed as raw bytes.
void PrintTo(const OpeningCase &c, std::ostream *os)
{
    *os << c.name;
}

class WindowsOpenWithTheKeyboardTable : public WindowsOpenWithTheKeyboard,
                                        public ::testing::WithParamInterface<OpeningCase> {
protected:
    // Opens the window and checks where the keyboard is.
    void opensWhereSheTypesFirst(const OpeningCase &c)
    {
        // The checks sit inside the work, which does not run at all when the window fails to open.
        // This flag turns that silence into a failure.
        bool opened = false;
        c.open(*this, [&](QWidget *window) {
            opened = true;
            ASSERT_NE(window, nullptr);
            // The keyboard's place is read before c.keyboard(window) is called. That function may
            // make checks of its own, as firstCell does on the grid's row and column, and these
            // must see the window after it has come to rest.
            QWidget *has = keyboardIn(window);
            EXPECT_EQ(placeOf(has), placeOf(c.keyboard(window))) << c.name;
        });
        // The texts of the prompts shown so far go into the message, because an entry that refuses
        // to open a window usually says why in one of them.
        EXPECT_TRUE(opened) << c.name << " did not open; said " << prompts->texts().join('|').toStdString();
    }
};

TEST_P(WindowsOpenWithTheKeyboardTable, TheKeyboardIsWhereSheTypesFirst)
{
    opensWhereSheTypesFirst(GetParam());
}

// A window kept between showings, left with the keyboard on its last button,
// opens again where she types first, not on that button.
TEST_P(WindowsOpenWithTheKeyboardTable, AndSoAgainAfterSheLeftItOnAButton)
{
    // The row's opener is run twice in one test, on the same fixture: first to leave the window on
    // a button, then for the real check. An opener must therefore work again when its chart or
    // entry window has been opened before.
    const OpeningCase &c = GetParam();
    c.open(*this, [&](QWidget *window) {
        // Called for its wait alone. A window may place the keyboard a moment after it shows, and
        // that late move would otherwise undo the setFocus() on the button below.
        keyboardIn(window);
        QAbstractButton *last = nullptr;
        // The last match in findChildren() order is taken, not the lowest on the screen. The
        // policy is tested as a bit: StrongFocus contains TabFocus and passes, while ClickFocus
        // and NoFocus do not. Hidden and disabled buttons are passed over because they cannot take
        // the keyboard.
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus))
                last = b;
        // A window without such a button is simply opened and closed, and the second opening is
        // still checked.
        if (last)
            last->setFocus();
        settle();
    });
    opensWhereSheTypesFirst(c);
}

// --- the ways in --------------------------------------------------------------------

// A modal window that `trigger` opens over whatever is in front; `work`
// runs on it from its own event loop, then it is closed.
void modalBy(const std::function<void()> &trigger, const Work &work)
{
    // The modal window already in front is remembered so that it is not taken for the new one.
    // This is what lets calls be nested: inside the work of an outer call, the outer window is
    // `under`, and the inner call waits for a window above it.
    const QPointer<QWidget> under = QApplication::activeModalWidget();
    bool reached = false;
    QTimer watch;
    watch.setInterval(10);
    // The lambda holds references to this function's locals. That holds good because `watch` is a
    // local too: it is destroyed on return, and its connection goes with it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (reached || !modal || !modal->isVisible() || modal == under)
            return;
        // Both steps come before the work, which runs event loops of its own, as keyboardIn does
        // while it waits. A timer still running would fire in those loops and start the work a
        // second time on the same window.
        reached = true;
        watch.stop();
        // The work may close the window or cause it to be deleted. The guarded pointer then turns
        // null, and the close below is left out.
        const QPointer<QWidget> window(modal);
        work(modal);
        if (window && window->isVisible())
            window->close();
    });
    // The watch has to start before the trigger. A trigger that calls exec() does not return until
    // its window is closed, and the window is closed only from the timer, which fires inside
    // exec()'s own loop.
    watch.start();
    // For an exec() window the work is over when this returns, and the wait after it ends at once.
    // If no new modal window appears, the wait runs out after 3000 ms and the work has never been
    // called; the caller learns it from its own flag.
    trigger();
    // A window shown modal without a loop of its own (the caller checks
    // that one was reached).
    (void)QTest::qWaitFor([&] { return reached; }, 3000);
}

// The action is named by a pointer to member, because no main window exists when the table is
// built. It is looked up on the test's own main window when the row runs.
Opener fromMenu(QAction *mdiDRMenu::*action)
{
    return [action](T &t, const Work &work) { modalBy([&] { (t.mainWindow().*action)->trigger(); }, work); };
}

// `index` is passed straight to cmdNextPatient_Click(). In the table, 1 opens the ward request
// menu, 3 the diet, 4 the room transfer and 6 the discharge order. Only the pointer `idNum` is
// captured, so it must be given as a literal.
Opener chartButton(const char *idNum, int index)
{
    return [idNum, index](T &t, const Work &work) {
        frmFinal &chart = t.openChart(QLatin1String(idNum));
        modalBy([&] { chart.cmdNextPatient_Click(index); }, work);
    };
}

// The `command`-th button of the chart's pharmacy (1) or central supply (2)
// menu.
Opener requestMenuCommand(int menuButton, int command)
{
    // Two windows are opened one over the other: the chart's button brings up the menu, and from
    // the menu's work the command brings up the window under test. With (1, 3) this is
    // cmdNextPatient_Click(1), then cmdRequest[3], which leads to frmReturn. The inner window is
    // closed first, then the menu.
    return [menuButton, command](T &t, const Work &work) {
        frmFinal &chart = t.openChart(QStringLiteral("400101"));
        modalBy([&] { chart.cmdNextPatient_Click(menuButton); }, [&](QWidget *menu) {
            modalBy([&] { qobject_cast<frmPharmacyRequest *>(menu)->cmdRequest[command]->click(); }, work);
        });
    };
}

// The window that typing into the grid of the entry window `entry` opens:
// each text is typed and entered with Return; the last Return opens it.
Opener typedInGrid(void (*entry)(screentest::PickerWindowsTest &, const Work &), const QStringList &typed)
{
    // `typed` is copied into the opener, as the caller's list is gone by the time the row runs.
    // For {"OX", "OX001", "1"} Return follows the first two texts in the loop; "1" is typed there
    // too, but its Return is held back for modalBy.
    return [entry, typed](T &t, const Work &work) {
        entry(t, [&](QWidget *window) {
            QLineEdit *editor = T::cellEditor(window);
            editor->setFocus();
            for (const QString &text : typed) {
                QTest::keyClicks(editor, text);
                // The last text is recognised by its address in the list, not by its content, so
                // an earlier text that reads the same would still get its Return.
                if (&text != &typed.last())
                    QTest::keyClick(editor, Qt::Key_Return);
            }
            // This Return may not come back until the window it opens is closed, so it is sent
            // from within modalBy, whose timer is running by then.
            modalBy([&] { QTest::keyClick(editor, Qt::Key_Return); }, work);
        });
    };
}

// Where the keyboard is in a window of class `W`.
template <class W>
Expected at(std::function<QWidget *(W &)> where)
{
    // A window of another class gives null, which placeOf writes as "nothing" for the expected
    // place.
    return [where](QWidget *window) -> QWidget * {
        auto *w = qobject_cast<W *>(window);
        return w ? where(*w) : nullptr;
    };
}

// The cell editor on the first cell of the window's entry grid.
QWidget *firstCell(QWidget *window)
{
    QLineEdit *editor = T::cellEditor(window);
    // The grid is reached from its editor, two parents up, with one widget in between. If the
    // editor is missing, or that parent is not a FlexGrid, `grid` is null and the check below
    // fails without reading a row.
    auto *grid = editor ? qobject_cast<ui::FlexGrid *>(editor->parentWidget()->parentWidget()) : nullptr;
    // Finding the keyboard in the editor is not enough, since the same editor serves whichever
    // cell is current. A wrong cell is recorded as a failure without stopping, and the editor is
    // still returned, so its place is compared as well.
    EXPECT_TRUE(grid && grid->Row() == 1 && grid->Col() == 1) << "the editor is not on the first cell";
    return editor;
}

// GoogleTest asks for this list while it registers the tests, before any fixture is set up. A row
// may therefore hold only functions and plain values; opening a chart or calling ui::window<>()
// belongs inside the lambdas.
std::vector<OpeningCase> openings()
{
    return {
        // The entry windows: the editor on the grid's first cell.
        {"post charges", &T::postCharges, firstCell},
        {"receivable update", &T::receivableUpdate, firstCell},
        {"cash assessment", &T::cashAssessment, firstCell},
        {"clinical assessment", &T::clinicalAssessment, firstCell},
        {"supply request", &T::supplyRequest, firstCell},
        {"medicine request", &T::medicineRequest, firstCell},
        {"transcription", &T::transcription, firstCell},
        {"laboratory request entry", &T::laboratoryRequestEntry, firstCell},
        // The issued item comes first: the editor on line 1's Code (the
        // charge slip before it comes with the pick).
        {"post returned medicines", requestMenuCommand(1, 3), at<frmReturn>([](frmReturn &w) -> QWidget * {
             // The cell is checked here and not through firstCell, which insists on column 1: the
             // column wanted is the one frmReturn itself calls ColCode.
             EXPECT_TRUE(w.entry().Row() == 1 && w.entry().Col() == frmReturn::ColCode)
                 << "the editor is on line " << w.entry().Row() << ", column " << w.entry().Col();
             return w.txtEntry;
         })},
        // The walk-in's name comes before her rows.
        {"walk-in assessment", &T::walkInAssessment, at<frmAssessmentEntry>([](frmAssessmentEntry &w) { return w.txtName; })},
        // The first box of the window.
        {"patient list",
         [](T &t, const Work &work) {
             T::modeless([&]() -> QWidget * {
                 // The list is opened first and then fetched by its class, because the opener has
                 // to hand the window back for the work to run on it.
                 t.mainWindow().openPatientList();
                 return &ui::window<frmSearch>();
             }, work);
         },
         at<frmSearch>([](frmSearch &w) { return w.txtSearch[0]; })},
        {"delivery record", [](T &t, const Work &work) { T::deliveryRecord(t, work); },
         at<frmDelivery>([](frmDelivery &w) { return w.dtpDel[0]; })},
        {"operating chart",
         [](T &t, const Work &work) {
             // The way in has three steps: a patient's chart, the patient index over the main
             // window, and the operating chart over the index. The index is only a passage here,
             // so its work fills it in and opens the next window from it.
             t.openChart(QStringLiteral("400101"));
             modalBy([&] { t.mainWindow().mnuClinical->trigger(); }, [&](QWidget *index) {
                 auto *w = qobject_cast<frmPatientIndex *>(index);
                 // A failed assertion leaves only this lambda. The inner window is then not
                 // opened, the row's work does not run, and the row also fails as not opened.
                 ASSERT_NE(w, nullptr);
                 w->txtHospNum->setText(QStringLiteral("600004"));
                 bool cancel = false;
                 // The validation is called by hand, as setting the text from code does not move
                 // the keyboard out of the box. What it leaves in `cancel` is not looked at; the
                 // number of rows below shows whether the list was filled.
                 w->txtHospNum_Validate(cancel);
                 // Row 0 does not count as a procedure: a grid with Rows() of 1 is empty, and with
                 // 2 it has one procedure, on row 1, which is the row chosen next.
                 ASSERT_GT(w->grdAdmissionList->Rows(), 1) << "no posted procedure";
                 w->grdAdmissionList->setRow(1);
                 modalBy([&] { w->grdAdmissionList_DblClick(); }, work);
             });
         },
         at<frmChart>([](frmChart &w) { return w.txtSurgeon[0]; })},
        {"labor record",
         [](T &t, const Work &work) {
             t.openChart(QStringLiteral("400101"));
             modalBy([&] { t.mainWindow().mnuLabor->trigger(); }, work);
         },
         at<frmLabor>([](frmLabor &w) { return w.DTPicker1[0]; })},
        {"patient index",
         [](T &t, const Work &work) {
             t.openChart(QStringLiteral("400101"));
             modalBy([&] { t.mainWindow().mnuDeliveryList->trigger(); }, work);
         },
         at<frmPatientIndex>([](frmPatientIndex &w) { return w.txtHospNum; })},
        {"diet", chartButton("400101", 3), at<frmPostDiet>([](frmPostDiet &w) { return w.txtNewDiet; })},
        {"room transfer", chartButton("400101", 4), at<frmDischargeMenu>([](frmDischargeMenu &w) { return w.txtNewRoom; })},
        {"discharge order", chartButton("400104", 6), at<frmHBPS>([](frmHBPS &w) { return w.dtpOrder; })},
        {"report period", fromMenu(&mdiDRMenu::mnuMonthly), at<frmReport>([](frmReport &w) { return w.dtpFrom; })},
        {"report month", [](T &, const Work &work) { modalBy([] { ui::window<frmReportMonth>().exec(); }, work); },
         at<frmReportMonth>([](frmReportMonth &w) { return w.dtpMonth; })},
        {"doctors' meal",
         [](T &, const Work &work) {
             modalBy([] { charges::ChargeDialogs().enterDoctorsMeal(QStringLiteral("NSD"), QString(), charging::Decimal(150)); },
                     work);
         },
         at<frmMeals>([](frmMeals &w) { return w.txtAmount; })},
        {"charge slip setting",
         [](T &, const Work &work) { modalBy([] { ui::window<frmChargeSlipVerification>().exec(); }, work); },
         at<frmChargeSlipVerification>([](frmChargeSlipVerification &w) { return w.txtChargeSlip; })},
        {"user validation",
         [](T &, const Work &work) { modalBy([] { ui::window<frmTransaction_UserValidation>().exec(); }, work); },
         at<frmTransaction_UserValidation>([](frmTransaction_UserValidation &w) { return w.txtUserID; })},
        {"supervisor code", [](T &, const Work &work) { modalBy([] { ui::window<frmSupervisorAccessCode>().exec(); }, work); },
         at<frmSupervisorAccessCode>([](frmSupervisorAccessCode &w) { return w.txtUserID; })},
        {"login", [](T &, const Work &work) { modalBy([] { LoginDialog dialog; dialog.exec(); }, work); },
         at<LoginDialog>([](LoginDialog &w) { return w.txtUserCode; })},
        {"clear patient", [](T &, const Work &work) { modalBy([] { discharge::OpenClearPatient(QStringLiteral("300109")); }, work); },
         at<frmClearPatient>([](frmClearPatient &w) { return w.txtClearRemarks; })},
        {"clinical remarks", typedInGrid(&T::clinicalAssessment, {QStringLiteral("OR"), QStringLiteral("OR010")}),
         at<assessments::frmClinicalAssessmentRemarks>([](assessments::frmClinicalAssessmentRemarks &w) { return w.txtRemarks; })},
        // The quantity of oxygen: "Is this a PSI Oxygen?" is answered Yes.
        {"oxygen psi reading", typedInGrid(&T::postCharges, {QStringLiteral("OX"), QStringLiteral("OX001"), QStringLiteral("1")}),
         at<frmPSIReading>([](frmPSIReading &w) { return w.txtTank; })},
        {"missing information",
         [](T &t, const Work &work) {
             frmFinal &chart = t.openChart(QStringLiteral("400101"));
             modalBy([&] {
                 auto &missing = ui::window<frmCheckData>();
                 // The chart is set before exec() and taken away after it, in the same trigger.
                 // The pointer is to a chart of this test, and the window should not be left
                 // holding it once it has closed.
                 missing.setChart(&chart);
                 missing.exec();
                 missing.setChart(nullptr);
             }, work);
         },
         at<frmCheckData>([](frmCheckData &w) { return w.txtDiet[0]; })},
        // A search box over its list.
        {"staff picker", [](T &, const Work &work) { modalBy([] { ui::window<frmStaff>().exec(); }, work); },
         at<frmStaff>([](frmStaff &w) { return w.Text1; })},
        {"rvs codes", [](T &, const Work &work) { modalBy([] { ui::window<frmPHICRVS>().exec(); }, work); },
         at<frmPHICRVS>([](frmPHICRVS &w) { return w.txtKey; })},
        {"rvs lookup",
         [](T &t, const Work &work) {
             modalBy([&] {
                 // The picker lives on the trigger's stack. exec() keeps it there while the work
                 // runs, and it is destroyed after the window is closed, so the second opening
                 // gets a new one.
                 RvsPicker picker(t.connection(), QStringLiteral("59400"));
                 picker.exec();
             }, work);
         },
         at<RvsPicker>([](RvsPicker &w) { return w.txtSearch; })},
        {"user picker", [](T &, const Work &work) { modalBy([] { ui::window<frmUser>().exec(); }, work); },
         at<frmUser>([](frmUser &w) { return w.txtEmployeeID; })},
        {"user rights", [](T &, const Work &work) { modalBy([] { ui::window<frmUserRights>().exec(); }, work); },
         at<frmUserRights>([](frmUserRights &w) { return w.txtEmployeeID; })},
        {"receivable search",
         [](T &, const Work &work) {
             // modalBy takes the first new modal window it sees, and the row expects the search.
             // The receivable update is thus only the way to the button Command1[3], and it must
             // not be modal itself.
             modalBy([] { latecharges::OpenReceivableUpdate(); ui::window<frmRecievable>().Command1[3]->click(); }, work);
         },
         at<frmSearchRecievable>([](frmSearchRecievable &w) { return w.txtSearch[0]; })},
        {"code search",
         [](T &, const Work &work) {
             modalBy([] {
                 CodeSearchRecords picked;
                 pickers::searchCode(QStringLiteral("SANTOS"), 1, std::nullopt, picked);
             }, work);
         },
         at<CodeSearchPicker>([](CodeSearchPicker &w) { return w.txtSearch; })},
        // A list to choose from.
        {"package builder", [](T &t, const Work &work) { modalBy([&] { t.mainWindow().BuildDRPackages(); }, work); },
         at<frmBuildPackage>([](frmBuildPackage &w) { return w.mshflexPackage; })},
        {"package list",
         [](T &t, const Work &work) {
             T::postCharges(t, [&](QWidget *window) { modalBy([&] { qobject_cast<frmCharge *>(window)->Command1[1]->click(); }, work); });
         },
         at<frmListPackage>([](frmListPackage &w) { return w.mshflexPackage; })},
        {"doctor's fee",
         [](T &, const Work &work) {
             modalBy([] {
                 charging::Decimal fee;
                 charges::ChargeDialogs().pickDoctorFee(QStringLiteral("D3001"), QStringLiteral("REYES, JOSE"), fee);
             }, work);
         },
         at<frmDoctorsFee>([](frmDoctorsFee &w) { return w.mshFlexDoctorsFee; })},
        {"specimen",
         [](T &, const Work &work) {
             modalBy([] {
                 auto &specimens = ui::window<frmSpecimenEntry>();
                 // LoadData() takes no argument, so the item has to be set before it, and both
                 // come before exec(), which does not return while the window shows.
                 specimens.ItemID = QStringLiteral("FBS");   // serum or plasma
                 specimens.LoadData();
                 specimens.exec();
             }, work);
         },
         at<frmSpecimenEntry>([](frmSpecimenEntry &w) { return w.grdSpecimen; })},
        {"ct examinations",
         [](T &t, const Work &work) {
             auto *page = t.openChart(QStringLiteral("400101")).pageAs<orders::SendRequestsPage>(ChartSlot::SendRequests);
             // On a failure the opener returns here without calling the work, and the row is then
             // reported as not opened too.
             ASSERT_NE(page, nullptr);
             modalBy([&] { page->picker(orders::Picker::CT).exec(); }, work);
         },
         at<orders::DepartmentPicker>([](orders::DepartmentPicker &w) { return w.list; })},
        {"credit memo remarks", [](T &, const Work &work) { modalBy([] { ui::window<frmCMRemarks>().exec(); }, work); },
         at<frmCMRemarks>([](frmCMRemarks &w) { return w.mshFlexCMRemarks; })},
        {"mothers in labor", [](T &t, const Work &work) { modalBy([&] { t.mainWindow().cmdLabor_Click(); }, work); },
         at<frmLaborComm>([](frmLaborComm &w) { return w.mshflexLabor; })},
        {"discharge list", [](T &t, const Work &work) { modalBy([&] { t.mainWindow().cmdDischarge_Click(); }, work); },
         at<frmDischargeComm>([](frmDischargeComm &w) { return w.mshFlexDcrList; })},
        {"discharge notices",
         [](T &t, const Work &work) { modalBy([&] { t.mainWindow().mnuListDischargeNotice->trigger(); }, work); },
         at<frmDischargeNotice>([](frmDischargeNotice &w) { return w.lvwRequest; })},
        {"verified results", [](T &, const Work &work) { modalBy([] { results::print::OpenVerifiedResults(); }, work); },
         at<results::print::frmAutoPrint>([](results::print::frmAutoPrint &w) { return w.grdResults; })},
        {"laboratory form reprint",
         [](T &, const Work &work) {
             modalBy([] { orders::openReprintLabForm(QStringLiteral("DELA ROSA, MARICEL BAUTISTA"), QStringLiteral("400101")); },
                     work);
         },
         at<orders::frmReprintLabForm>([](orders::frmReprintLabForm &w) { return w.mshflexLabList; })},
        {"request form reprint", requestMenuCommand(2, 4),
         at<frmRequestReprint>([](frmRequestReprint &w) { return w.mshPerTransaction; })},
        {"posted medicines", [](T &, const Work &work) { modalBy([] { showPostedList(false, QStringLiteral("400101")); }, work); },
         at<frmListPosted>([](frmListPosted &w) { return w.flexMSHList; })},
        {"x-ray inquiry",
         [](T &t, const Work &work) {
             t.openChart(QStringLiteral("400101"));
             modalBy([] { results::ShowXrayInquiry(); }, work);
         },
         at<results::frmXray>([](results::frmXray &w) { return w.mshflexXray; })},
        {"mark-up settings", fromMenu(&mdiDRMenu::mnuMarkUp), at<frmMarkupSettings>([](frmMarkupSettings &w) { return w.grdListing; })},
        // Nothing to type: the choice or the command it opens for.
        {"ward request menu", chartButton("400101", 1), at<frmPharmacyRequest>([](frmPharmacyRequest &w) { return w.cmdRequest[1]; })},
        // Read first; "Edit" opens the text to typing.
        {"precautions",
         [](T &t, const Work &work) {
             frmFinal &chart = t.openChart(QStringLiteral("400101"));
             modalBy([&] { chart.cmdPrecautions_Click(); }, work);
         },
         at<frmPrecautions>([](frmPrecautions &w) { return w.cmdBtn[1]; })},
        {"mark-up", [](T &, const Work &work) { modalBy([] { charges::ChargeDialogs().chooseMarkUp(); }, work); },
         at<frmMarkUp>([](frmMarkUp &w) { return w.chkMarkup; })},
        {"user logs", fromMenu(&mdiDRMenu::mnuUserLogs), at<frmUserLogs>([](frmUserLogs &w) { return w.Option1[0]; })},
        {"stock monitoring", fromMenu(&mdiDRMenu::mnuPHCS),
         at<frmStockMonitoring>([](frmStockMonitoring &w) { return w.optLocations[0]; })},
        {"examination remarks", typedInGrid(&T::laboratoryRequestEntry, {QStringLiteral("OGTT")}),
         at<orders::frmRemarks>([](orders::frmRemarks &w) { return w.Command1; })},
        {"requesting doctor",
         [](T &t, const Work &work) {
             t.openChart(QStringLiteral("400101"));
             modalBy([] { ui::window<frmRequestingDoctor>().exec(); }, work);
         },
         at<frmRequestingDoctor>([](frmRequestingDoctor &w) { return w.cmdOption; })},
        {"fund view", [](T &, const Work &work) { modalBy([] { ui::window<frmCdfViewing>().exec(); }, work); },
         at<frmCdfViewing>([](frmCdfViewing &w) { return w.cmdClose; })},
        {"transcription status",
         [](T &t, const Work &work) {
             T::transcription(t, [&](QWidget *window) {
                 modalBy([&] { qobject_cast<frmTranscription *>(window)->cmdListTranscription->click(); }, work);
             });
         },
         at<frmTranscriptionStatus>([](frmTranscriptionStatus &w) -> QWidget * {
             // This is asked when the window is already open. A disabled list cannot take the
             // keyboard, so the command is the expected place in that case.
             return w.MSHFlexAssess->isEnabled() ? static_cast<QWidget *>(w.MSHFlexAssess) : w.cmdOption[1];
         })},
        {"personal info",
         [](T &t, const Work &work) {
             t.openChart(QStringLiteral("400101"));
             modalBy([&] { t.mainWindow().mnuInfo->trigger(); }, work);
         },
         at<frmInfo>([](frmInfo &w) -> QWidget * { return w.findChild<QDialogButtonBox *>()->buttons().value(0); })},
    };
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowsOpenWithTheKeyboardTable, ::testing::ValuesIn(openings()),
                         [](const ::testing::TestParamInfo<OpeningCase> &info) {
                             // The row's name becomes the last part of the test's name, so rows
                             // must differ even after the replacement below; GoogleTest does not
                             // accept two parameters with one name.
                             std::string name = info.param.name;
                             // GoogleTest allows only letters, digits and underscores here:
                             // "walk-in assessment" becomes "walk_in_assessment" and "doctors'
                             // meal" becomes "doctors__meal". The cast to unsigned char is needed
                             // because isalnum() is undefined for negative values other than EOF.
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
