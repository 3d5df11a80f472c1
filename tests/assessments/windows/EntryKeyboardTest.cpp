// The entry windows as a nurse types them from the keyboard: a save made
// with the keys leaves the next entry on row 1's department in every window
// of the shared entry grid; the cash and walk-in slips come to the front of
// the main window's area and the clinical slip is modal over its window; a
// stat supply's amount is kept to the centavo from the grid to the printed
// slip; a slip that fails after the save says what was saved.

#include "AssessmentFixture.h"
#include "LateChargeFixture.h"

#include "assessments/AssessmentWindow.h"
#include "assessments/clinical/frmAssessmentClinical.h"
#include "assessments/clinical/frmClinicalAssessmentRemarks.h"
#include "assessments/frmAssessmentEntry.h"
#include "assessments/frmCashAssessment.h"
#include "charges/OpenDRCharges.h"
#include "charges/frmCharge.h"
#include "late_charges/OpenReceivableUpdate.h"
#include "late_charges/frmRecievable.h"
#include "orders/OpenCashAssessment.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Reports.h"
#include "support/MainWindowArea.h"
#include "support/chart/ChartFixtures.h"
#include "wider/clsListDrugs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace assesstest;
namespace col = charging::col;
using assessments::frmAssessmentClinical;

namespace {

// What a test drives in any of the entry windows.
struct EntryWindow {
    QWidget *window = nullptr;
    QLineEdit *editor = nullptr;
    ui::FlexGrid *view = nullptr;
    charging::ChargeEntryGrid *grid = nullptr;
    QPushButton *save = nullptr;
};

template <class W>
EntryWindow entryWindow(W &w)
{
    return {&w, w.txtEntry, w.mshflexEntry, &w.entryGrid(), w.Command1[0]};
}

class EntryWindowsTest : public AssessmentTest {
public:
    void SetUp() override
    {
        AssessmentTest::SetUp();
        items.setConnection(&conn());
        session().ItemList = &items;
        testsupport::grantRights(conn(), QStringLiteral("N001"), QStringLiteral("|1|3|"));
        exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (ORDRMealDoctors) VALUES (0)"));
        chart.shown.txtPatient = QStringLiteral("LIMBAGA, TERESA A");
        chart.shown.txtId = Admission;
        chart.shown.txtPno = QStringLiteral("700001");
        chart.shown.txtRoom = QStringLiteral("R-A");
        patient().IDNum = Admission;
        patient().HospNum = QStringLiteral("700001");
        patient().PatientType = QStringLiteral("I");
    }
    void TearDown() override
    {
        // Each by name: without a main window the registry keeps its first window.
        ui::unload<frmCharge>();
        ui::unload<frmRecievable>();
        ui::unload<frmAssessmentEntry>();
        ui::unload<frmAssessmentClinical>();
        ui::WindowRegistry::instance().unloadAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::WindowRegistry::instance().setMdiArea(nullptr);
        session().ItemList = nullptr;
        AssessmentTest::TearDown();
    }

    static QList<std::pair<QString, QString>> departments()
    {
        QList<std::pair<QString, QString>> list;
        for (const char *code : {"DR", "OR", "OX", "MD", "PH", "CS"})
            list.append({QLatin1String(code), QString()});
        return list;
    }
    static QList<std::pair<QString, QString>> headerBoxes()
    {
        return {{QStringLiteral("txtId"), Admission},
                {QStringLiteral("txtPno"), QStringLiteral("700001")},
                {QStringLiteral("txtPatient"), QStringLiteral("LIMBAGA, TERESA A")},
                {QStringLiteral("txtRoom"), QStringLiteral("R-A")}};
    }

public:
    EntryWindow openPostCharges()
    {
        OpenDRCharges(chart);
        return entryWindow(ui::window<frmCharge>());
    }
    EntryWindow openReceivableUpdate()
    {
        // A discharged admission, billed and not invoiced.
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = '2026-03-10 09:00:00', "
                            "BillingDate = '2026-03-10 11:00:00', LateCharges = 1 WHERE IDNum = ?"),
             {Admission});
        latecharges::OpenReceivableUpdate();
        frmRecievable &window = ui::window<frmRecievable>();
        latetest::searchAndChooseReceivable(window, QStringLiteral("LIMBAGA"), true, Admission);
        return entryWindow(window);
    }
    EntryWindow openCash()
    {
        orders::CashAssessmentOpening opening;
        opening.departments = departments();
        opening.departmentCode = QStringLiteral("DR");
        opening.caption = QStringLiteral("Cash Assessment Entry");
        opening.headerBoxes = headerBoxes();
        orders::cashAssessmentOpener()(opening);
        return entryWindow(ui::window<frmCashAssessment>());
    }
    EntryWindow openClinical(bool modal = true)
    {
        auto &window = ui::window<frmAssessmentClinical>();
        window.setRemarksAsker([](const QString &, const QString &) {
            return assessments::ClinicalRemarksAnswer{QString(), QStringLiteral("R")};
        });
        assessments::ClinicalAssessmentOpening opening;
        opening.departments = departments();
        opening.departmentCode = QStringLiteral("DR");
        opening.headerBoxes = headerBoxes();
        opening.patient = patientOfStay(Admission, QStringLiteral("700001"));
        window.open(opening, modal);
        return entryWindow(window);
    }
    EntryWindow openWalkIn()
    {
        assessments::OpenAssessmentEntry();
        frmAssessmentEntry &window = ui::window<frmAssessmentEntry>();
        window.setDepartments(departments());
        window.txtName->setText(QStringLiteral("DELA CRUZ, ANA"));
        return entryWindow(window);
    }

protected:
    // The window in front with the focus in its cell editor, as the nurse
    // has it while typing.
    static void focusEditor(const EntryWindow &w)
    {
        QWidget *top = w.window->window();
        top->activateWindow();
        QApplication::setActiveWindow(top);
        w.editor->setFocus();
    }
    // Types `text` into the cell editor and presses Enter.
    static void key(const EntryWindow &w, const QString &text)
    {
        ASSERT_TRUE(w.editor->isVisible()) << "no editor to type " << text.toStdString() << " into";
        w.editor->selectAll();
        QTest::keyClicks(w.editor, text);
        QTest::keyClick(w.editor, Qt::Key_Return);
    }
    // Alt+S, the nurse's save from the keyboard; the button clicks once its
    // press has shown, and is up again once the save has run.
    static void saveFromKeyboard(const EntryWindow &w)
    {
        QTest::keyClick(w.editor, Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.save->isDown(); }, 30000)) << "the save button stays pressed";
    }
    // Clicks `row`, `column` of the entry grid as the nurse does.
    static void clickCell(const EntryWindow &w, int row, int column)
    {
        const QRect cell = w.view->visualRect(w.view->model()->index(row - 1, column));
        QTest::mouseClick(w.view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    testsupport::FakeChart chart;
    clsListDrugs items;
};

// --- a save from the keyboard ----------------------------------------------------------------

struct KeyboardCase {
    const char *name;
    std::function<EntryWindow(EntryWindowsTest &)> open;
    const char *saved;   // where the typed row is found once saved
};

void PrintTo(const KeyboardCase &c, std::ostream *os)
{
    *os << c.name;
}

class KeyboardSave : public EntryWindowsTest, public ::testing::WithParamInterface<KeyboardCase> {};

} // namespace

TEST_P(KeyboardSave, TheNextDepartmentTypedAfterASaveIsOnRowOne)
{
    const KeyboardCase &c = GetParam();
    reports->toEngine = false;   // the slips are not looked at here
    const EntryWindow w = c.open(*this);
    ASSERT_TRUE(w.window->isVisible()) << prompts->texts().join('|').toStdString();
    focusEditor(w);
    key(w, QStringLiteral("OR"));
    key(w, QStringLiteral("OR002"));
    key(w, QStringLiteral("1"));
    ASSERT_EQ(w.grid->Rows(), 3) << prompts->texts().join('|').toStdString();
    ASSERT_TRUE(w.editor->hasFocus()) << "the nurse saves from the cell editor";

    saveFromKeyboard(w);
    ASSERT_EQ(count(c.saved), 1) << prompts->texts().join('|').toStdString();
    ASSERT_EQ(w.grid->Rows(), 2);

    key(w, QStringLiteral("OR"));
    EXPECT_EQ(w.grid->TextMatrix(1, col::Department), QStringLiteral("OR"));
    EXPECT_EQ(w.grid->Row(), 1);
    EXPECT_EQ(w.grid->editorCol(), col::ItemCode) << "the code was taken as the department";
    EXPECT_EQ(w.view->Row(), 1);
    EXPECT_EQ(w.view->Col(), col::ItemCode);
}

// The quantity typed and not entered is the one saved, whether the nurse
// saves with Alt+S from the cell or clicks Save; Alt+S types nothing.
TEST_P(KeyboardSave, ACellTypedWithoutEnterIsSaved)
{
    const KeyboardCase &c = GetParam();
    reports->toEngine = false;
    const EntryWindow w = c.open(*this);
    ASSERT_TRUE(w.window->isVisible()) << prompts->texts().join('|').toStdString();
    const QString saved = QLatin1String(c.saved) + QStringLiteral(" AND Quantity = ?");
    for (const bool byKeyboard : {true, false}) {
        SCOPED_TRACE(byKeyboard ? "Alt+S" : "Save clicked");
        const QString quantity = byKeyboard ? QStringLiteral("3") : QStringLiteral("2");
        if (auto *walkIn = dynamic_cast<frmAssessmentEntry *>(w.window))
            walkIn->txtName->setText(QStringLiteral("DELA CRUZ, ANA"));   // each slip asks for its name
        focusEditor(w);
        QTest::keyClick(w.editor, Qt::Key_J, Qt::AltModifier);   // no command's key
        EXPECT_EQ(w.editor->text(), QString()) << "Alt with a letter typed the letter";
        key(w, QStringLiteral("OR"));
        key(w, QStringLiteral("OR002"));
        ASSERT_EQ(w.grid->editorCol(), col::Quantity) << prompts->texts().join('|').toStdString();
        w.editor->selectAll();
        QTest::keyClicks(w.editor, quantity);
        if (byKeyboard)
            saveFromKeyboard(w);
        else
            QTest::mouseClick(w.save, Qt::LeftButton);
        ASSERT_EQ(count(saved.toLatin1().constData(), {quantity.toInt()}), 1) << prompts->texts().join('|').toStdString();
        EXPECT_EQ(w.grid->Rows(), 2);
        EXPECT_EQ(w.grid->TextMatrix(1, col::Department), QString()) << "Alt+S typed into the next entry";
        EXPECT_EQ(w.editor->text(), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    EntryWindows, KeyboardSave,
    ::testing::Values(
        KeyboardCase{"PostCharges", &EntryWindowsTest::openPostCharges,
                     "BILLING..tbBillDailyBill WHERE ItemID = 'OR002' AND IDNum = '700101'"},
        KeyboardCase{"ReceivableUpdate", &EntryWindowsTest::openReceivableUpdate,
                     "BILLING..tbBillDailyBill WHERE ItemID = 'OR002' AND IDNum = '700101'"},
        KeyboardCase{"Cash", &EntryWindowsTest::openCash, "STATION..tbDRAssessment WHERE ItemID = 'OR002' AND IDNum = '700101'"},
        KeyboardCase{"Clinical", [](EntryWindowsTest &t) { return t.openClinical(true); },
                     "STATION..tbDRAssessment WHERE ItemID = 'OR002' AND IDNum = '700101'"},
        KeyboardCase{"WalkIn", &EntryWindowsTest::openWalkIn, "STATION..tbDRAssessment WHERE ItemID = 'OR002' AND IDNum = 'CASH'"}),
    [](const ::testing::TestParamInfo<KeyboardCase> &info) { return std::string(info.param.name); });

// --- where the slip opens --------------------------------------------------------------------

// The modal windows that open while `run` runs: each shown to `look`, then
// closed; how many.
static int modalsWhile(const std::function<void()> &run, const std::function<void(QWidget *)> &look = {})
{
    QList<QWidget *> seen;
    QWidget *already = QApplication::activeModalWidget();
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == already || seen.contains(modal))
            return;
        seen << modal;
        if (look)
            look(modal);
        modal->close();
    });
    watch.start();
    run();
    QApplication::processEvents();
    return int(seen.size());
}

TEST_F(EntryWindowsTest, TheCashAndWalkInSlipsOpenInFrontAndClosingThemReturnsToTheWindow)
{
    testsupport::MainWindowArea main;
    QMdiArea *area = main.area;

    const std::pair<const char *, std::function<EntryWindow()>> cases[] = {
        {"cash", [this] { return openCash(); }},
        {"walk-in", [this] { return openWalkIn(); }},
    };
    for (const auto &[name, open] : cases) {
        SCOPED_TRACE(name);
        const EntryWindow w = open();
        QMdiSubWindow *frame = area->activeSubWindow();
        ASSERT_NE(frame, nullptr) << "the window lives in the main window";
        ASSERT_EQ(frame->widget(), w.window);
        key(w, QStringLiteral("OR"));
        key(w, QStringLiteral("OR002"));
        key(w, QStringLiteral("1"));
        w.save->click();

        QMdiSubWindow *front = area->activeSubWindow();
        ASSERT_NE(front, nullptr) << prompts->texts().join('|').toStdString();
        EXPECT_NE(qobject_cast<report::frmReportViewer *>(front->widget()), nullptr) << "the slip is in front";
        EXPECT_TRUE(front->isMaximized());
        EXPECT_EQ(front->windowTitle(), QStringLiteral("Print Assessment Slip"));

        front->close();
        QApplication::processEvents();
        EXPECT_EQ(area->activeSubWindow(), frame) << "closing the slip returns to the window";
        frame->close();
        QApplication::processEvents();
    }
}

TEST_F(EntryWindowsTest, TheClinicalSlipIsModalOverItsWindow)
{
    const EntryWindow w = openClinical(true);
    ASSERT_TRUE(w.window->isModal());
    key(w, QStringLiteral("OR"));
    key(w, QStringLiteral("OR002"));
    key(w, QStringLiteral("1"));
    QString title;
    QWidget *over = nullptr;
    bool preview = false;
    const int modals = modalsWhile([&] { w.save->click(); }, [&](QWidget *modal) {
        title = modal->windowTitle();
        over = modal->parentWidget();
        preview = qobject_cast<report::frmReportMedicationsheet *>(modal) != nullptr;
    });
    ASSERT_EQ(modals, 1) << prompts->texts().join('|').toStdString();
    EXPECT_TRUE(preview) << "the modal preview";
    EXPECT_EQ(over, w.window);
    EXPECT_TRUE(title.startsWith(QStringLiteral("Print Assessment Slip"))) << title.toStdString();
    EXPECT_EQ(count("STATION..tbDRAssessment WHERE ItemID = 'OR002'"), 1);
}

// --- amounts kept to the centavo ---------------------------------------------------------------

// Three gauzes at 12.75 with one unit's 30 % stat surcharge: 38.25 + 3.825.
TEST_F(EntryWindowsTest, AStatSupplyIsStoredListedAndPrintedToTheCentavo)
{
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isstat = 1, CashStatRate = 30"));
    struct Case {
        const char *name;
        std::function<EntryWindow()> open;
        const char *stored;
        std::function<ui::FlexGrid *()> list;
    };
    const Case cases[] = {
        {"cash", [this] { return openCash(); }, "STATION..tbDRAssessment WHERE ItemID = 'GZ01' AND Amount = 42.08",
         [] { return ui::window<frmCashAssessment>().mshflexList; }},
        {"post charges", [this] { return openPostCharges(); },
         "INVENTORY..tbInvStockCard WHERE ItemID = 'GZ01' AND Amount = 42.08",
         [] { return ui::window<frmCharge>().mshflexList; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reports->calls.clear();
        const EntryWindow w = c.open();
        key(w, QStringLiteral("CS"));
        pickers->pickItem(QStringLiteral("GZ01"));
        key(w, QStringLiteral("GAU"));
        prompts->clear();
        prompts->answers = {prompts::Answer::Yes};   // "Is it Stat/Holiday?"
        key(w, QStringLiteral("3"));
        EXPECT_EQ(prompts->texts(), QStringList{"Is it Stat/Holiday?"});
        EXPECT_EQ(w.grid->TextMatrix(1, col::Amount), QStringLiteral("42.08"));

        w.save->click();
        EXPECT_EQ(count(c.stored), 1) << prompts->texts().join('|').toStdString();
        const ui::FlexGrid *list = c.list();
        EXPECT_TRUE(list->rowData(1).contains(QStringLiteral("42.08"))) << list->rowData(1).join('|').toStdString();
        ASSERT_FALSE(reports->calls.empty());
        const QString slip = ReportText(reports->calls.back().path, reports->calls.back().values);
        EXPECT_TRUE(slip.contains(QStringLiteral("42.08"))) << slip.toStdString();
        EXPECT_FALSE(slip.contains(QStringLiteral("42.07"))) << slip.toStdString();
        w.window->close();
        QApplication::processEvents();
    }
}

// --- a slip that fails once the rows are saved ---------------------------------------------------

TEST_F(EntryWindowsTest, ASlipThatFailsAfterTheSaveSaysWhatWasSavedAndHowToReprint)
{
    const std::tuple<const char *, std::function<EntryWindow()>, const char *> cases[] = {
        {"cash", [this] { return openCash(); }, "DR41"},
        {"clinical", [this] { return openClinical(false); }, "DR42"},
        {"walk-in", [this] { return openWalkIn(); }, "C41D"},
    };
    for (const auto &[name, open, number] : cases) {
        SCOPED_TRACE(name);
        const EntryWindow w = open();
        key(w, QStringLiteral("OR"));
        key(w, QStringLiteral("OR002"));
        key(w, QStringLiteral("1"));
        prompts->clear();
        reports->failWith = QStringLiteral("The report layout could not be read.");
        w.save->click();
        reports->failWith.clear();

        EXPECT_EQ(count("STATION..tbDRAssessment WHERE AssessNum = ?", {QLatin1String(number)}), 1) << "the rows stay saved";
        EXPECT_EQ(w.grid->Rows(), 2) << "the window is ready for the next assessment";
        EXPECT_EQ(prompts->last(), QStringLiteral("Assessment ") + QLatin1String(number)
                                       + QStringLiteral(" was saved. Only its slip could not be printed:\r\n\r\n"
                                                        "The report layout could not be read.\r\n\r\n"
                                                        "To print it, click the assessment in the list of assessments "
                                                        "entered, then Reprint."));
        w.window->close();
        QApplication::processEvents();
    }
}

// --- what the item cell looks up ------------------------------------------------------------------

// The laboratory's examinations are not among the section's other revenues:
// the code search has nothing to list and opens no empty list first.
TEST_F(EntryWindowsTest, AnExaminationIsFoundWithoutAnEmptyListFirst)
{
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, Description, RateA) VALUES ('L1', 'CBC', 150)"));
    codeSearch.SearchMode = true;   // a code not found opens the list, as at the station
    auto &window = ui::window<frmAssessmentClinical>();
    window.setRemarksAsker([](const QString &, const QString &) { return assessments::ClinicalRemarksAnswer{}; });
    assessments::ClinicalAssessmentOpening opening;
    opening.departments = {{QStringLiteral("LB"), QStringLiteral("LABORATORY")}};
    opening.departmentCode = QStringLiteral("DR");
    opening.headerBoxes = headerBoxes();
    opening.patient = patientOfStay(Admission, QStringLiteral("700001"));
    window.open(opening, false);
    const EntryWindow w = entryWindow(window);

    QString opened;
    const int lists = modalsWhile(
        [&] {
            key(w, QStringLiteral("LB"));
            key(w, QStringLiteral("L1"));
        },
        [&](QWidget *modal) { opened = modal->windowTitle(); });
    EXPECT_EQ(lists, 0) << "a list opened: " << opened.toStdString();
    EXPECT_EQ(w.grid->TextMatrix(1, col::Description), QStringLiteral("CBC"));
}

// At HOJIX a pharmacy row takes the out-patient selling price in the cash
// and clinical windows (98.50 in, 110 out), whoever the patient.
TEST_F(EntryWindowsTest, AtHojixAPharmacyRowTakesTheOutPatientPrice)
{
    for (const char *site : {"HOJIX", "ELSEWHERE"}) {
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = ?"), {QLatin1String(site)});
        const std::pair<const char *, std::function<EntryWindow()>> cases[] = {
            {"cash", [this] { return openCash(); }},
            {"clinical", [this] { return openClinical(false); }},
        };
        for (const auto &[name, open] : cases) {
            SCOPED_TRACE(std::string(site) + " " + name);
            const EntryWindow w = open();
            key(w, QStringLiteral("PH"));
            key(w, QStringLiteral("2002"));
            key(w, QStringLiteral("2"));
            const bool hojix = QLatin1String(site) == QLatin1String("HOJIX");
            EXPECT_EQ(w.grid->TextMatrix(1, col::UnitPrice), hojix ? QStringLiteral("110") : QStringLiteral("98.5"));
            EXPECT_EQ(w.grid->TextMatrix(1, col::Amount), hojix ? QStringLiteral("220") : QStringLiteral("197"));
            w.window->close();
            QApplication::processEvents();
        }
    }
}

// --- typing on after the item list ------------------------------------------------------------------

// An item code that opens the item list, Enter to choose, then the quantity
// typed at once: it lands in the quantity cell, wherever the list left the
// focus, in each window of the shared entry grid.
TEST_F(EntryWindowsTest, TheQuantityTypedAfterTheItemListLandsInItsCell)
{
    testsupport::MainWindowArea main;   // the windows live in the main window's area, as at the station
    const std::pair<const char *, std::function<EntryWindow()>> cases[] = {
        {"post charges", [this] { return openPostCharges(); }},
        {"receivable update", [this] { return openReceivableUpdate(); }},
        {"cash", [this] { return openCash(); }},
    };
    for (const auto &[name, open] : cases) {
        SCOPED_TRACE(name);
        const EntryWindow w = open();
        ASSERT_TRUE(w.window->isVisible()) << prompts->texts().join('|').toStdString();
        focusEditor(w);
        key(w, QStringLiteral("CS"));
        QString listed;
        // The nurse chooses with Enter in the list the code opened.
        const int lists = modalsWhile([&] { key(w, QStringLiteral("GAU")); }, [&](QWidget *list) {
            listed = list->windowTitle();
            auto *items = list->findChild<ui::FlexGrid *>(QStringLiteral("grdList"));
            ASSERT_NE(items, nullptr);
            items->setFocus();
            QTest::keyClick(items, Qt::Key_Return);
        });
        ASSERT_EQ(lists, 1);
        EXPECT_EQ(listed, QStringLiteral("List of Medicines and Supplies"));
        ASSERT_EQ(w.grid->TextMatrix(1, col::ItemCode), QStringLiteral("GZ01")) << prompts->texts().join('|').toStdString();

        // What the nurse types on goes wherever the keyboard is once the
        // list has gone (the list's closing need not give it back).
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 3000))
            << "nothing has the keyboard after the list";
        QWidget *keyboard = QApplication::focusWidget();
        QTest::keyClick(keyboard, Qt::Key_4);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(w.grid->TextMatrix(1, col::Quantity), QStringLiteral("4"));
        EXPECT_EQ(w.grid->Rows(), 3) << "Enter on the quantity completes the row";
        w.window->close();
        QApplication::processEvents();
    }
}
