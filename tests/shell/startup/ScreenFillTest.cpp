// The main window takes the whole work area of the screen it starts on, and
// on a 1366x768 screen the patient list, the chart's header and the windows
// that enter charges and assessments, with rows typed, read whole.

#include "support/Components.h"
#include "support/chart/ChartFixtures.h"
#include "support/shell/StationSteps.h"
#include "support/shell/MainWindowFixtures.h"

#include "assessments/AssessmentWindow.h"
#include "assessments/clinical/frmAssessmentClinical.h"
#include "assessments/clinical/frmClinicalAssessmentRemarks.h"
#include "assessments/frmAssessmentEntry.h"
#include "assessments/frmCashAssessment.h"
#include "charges/frmCharge.h"
#include "chart/ChartExtensions.h"
#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "late_charges/frmRecievable.h"
#include "orders/OrderLine.h"
#include "orders/SendRequestsPage.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyboardHandoff.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/MenuHooks.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "shell/Subsystems.h"
#include "wider/clsDrug.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

namespace {

class ScreenFillTest : public testsupport::DemoMainWindowTest {
protected:
    void TearDown() override
    {
        ui::UnloadAllForms();
        chartExtensions() = ChartExtensions{};
        DemoMainWindowTest::TearDown();
    }
    // The main window as a maximised one on a 1366x768 screen.
    void fillA1366By768Screen()
    {
        connectSubsystems(*menu);
        menu->fillScreen(QRect(0, 0, 1366, 768));
        menu->show();
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    // The chart of a mother of the list, opened as the nurse opens it.
    frmFinal &openChart(const QString &idNum) { return testsupport::openChartFromPatientList(*menu, idNum); }
    // Where DR_SCREENSHOTS names a folder, the window as it looks.
    static void keepScreenshot(QWidget &window, const QString &name)
    {
        const QString folder = qEnvironmentVariable("DR_SCREENSHOTS");
        if (!folder.isEmpty())
            window.grab().save(QDir(folder).filePath(name));
    }
    // The width a line edit gives its text.
    static int textRoom(const QLineEdit &box)
    {
        const int frame = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
        const QMargins margins = box.textMargins();
        return box.width() - 2 * frame - 4 - margins.left() - margins.right();
    }
};

TEST_F(ScreenFillTest, TheMainWindowTakesTheScreensWorkArea)
{
    QScreen *screen = menu->screen();
    ASSERT_NE(screen, nullptr);
    menu->showFillingScreen();
    QApplication::processEvents();
    EXPECT_EQ(menu->frameGeometry(), screen->availableGeometry());
}

TEST_F(ScreenFillTest, OnA1366By768ScreenTheListAndTheChartHeaderReadWhole)
{
    connectSubsystems(*menu);
    menu->fillScreen(QRect(0, 0, 1366, 768));
    menu->show();
    QApplication::processEvents();
    EXPECT_EQ(menu->size(), QSize(1366, 768));

    menu->openPatientList();
    frmSearch &list = ui::window<frmSearch>();
    QApplication::processEvents();
    EXPECT_FALSE(list.mshflexList->horizontalScrollBar()->isVisible()) << "the list's last columns are hidden";
    keepScreenshot(*menu, QStringLiteral("list-1366x768.png"));

    const int row = list.mshflexList->findRow(frmSearch::ColIDNum, QStringLiteral("400101"));
    ASSERT_GT(row, 0);
    list.mshflexList->setRow(row);
    list.mshflexList_KeyDown(Qt::Key_Return, {});
    frmFinal &chart = ui::window<frmFinal>();
    waitForChart(chart);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    keepScreenshot(*menu, QStringLiteral("chart-1366x768.png"));

    ASSERT_EQ(chart.txtDoctor2->text(), QStringLiteral("ABELLA, RAMON CASTRO"));
    for (QLineEdit *box : {chart.txtPatient, chart.txtId, chart.txtPno, chart.txtDob, chart.txtAge, chart.txtSex,
                           chart.txtStatus, chart.txtBloodType, chart.txtRoom, chart.txtAdiet, chart.txtPxAccount,
                           chart.txtDiagnosis, chart.txtDateAdmitted, chart.txtDateDischarged, chart.txtDoctor1,
                           chart.txtDoctor2, chart.txtDoctor3}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_FALSE(box->text().isEmpty() && box != chart.txtDateDischarged);
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), textRoom(*box)) << box->text().toStdString();
    }
    EXPECT_TRUE(menu->mdiArea->viewport()->rect().contains(chart.parentWidget()->geometry()));
}

// Each shown column is as wide as its heading and every text in it.
void expectColumnsReadWhole(const ui::FlexGrid &grid)
{
    const QFontMetrics heading = grid.horizontalHeader()->fontMetrics();
    for (int c = 0; c < grid.Cols(); ++c) {
        if (grid.ColHidden(c) || grid.ColWidth(c) == 0)
            continue;
        EXPECT_GT(grid.ColWidth(c), heading.horizontalAdvance(grid.TextMatrix(0, c).trimmed()))
            << grid.objectName().toStdString() << " heading " << grid.TextMatrix(0, c).toStdString();
        for (int r = 1; r < grid.Rows(); ++r)
            EXPECT_GT(grid.ColWidth(c), grid.fontMetrics().horizontalAdvance(grid.TextMatrix(r, c)))
                << grid.objectName().toStdString() << " row " << r << " " << grid.TextMatrix(r, c).toStdString();
    }
}

// The shown columns end within the grid's viewport: none is out of sight.
void expectColumnsInSight(const ui::FlexGrid &grid)
{
    int width = 0;
    for (int c = 0; c < grid.Cols(); ++c)
        if (!grid.ColHidden(c))
            width += grid.ColWidth(c);
    EXPECT_LE(width, grid.viewport()->width()) << grid.objectName().toStdString();
}

// Types `texts` into the entry grid's editor, one Enter each.
void typeIntoGrid(QLineEdit &editor, const QStringList &texts)
{
    for (const QString &text : texts) {
        ASSERT_TRUE(editor.isVisible()) << "no editor for " << text.toStdString();
        editor.selectAll();
        QTest::keyClick(&editor, Qt::Key_Backspace);
        QTest::keyClicks(&editor, text);
        QTest::keyClick(&editor, Qt::Key_Return);
    }
}

} // namespace

// The five windows that enter charges and assessments, with rows typed and
// listed, in the area of a maximised main window on a 1366x768 screen (the
// modal clinical window on the screen itself): no column cut or out of
// sight, the header boxes reading from their start, the patient's posted
// charges eight rows high; and the order list keeps REMARKS in sight after
// a send lays it out again at the chart's full width.
TEST_F(ScreenFillTest, OnA1366By768ScreenTheEntryWindowsReadWhole)
{
    testsupport::RegistryComponents components;
    components.install(conn());
    clsDrug drugs;
    drugs.setConnection(&conn());
    session().DrugComponent = &drugs;
    const auto dropDrugs = qScopeGuard([] { session().DrugComponent = nullptr; });
    // The medicines' dosage is asked and shown beside the description.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) "
                                  "VALUES ('DRShowDosagePostMedicines', '1', '1')"));
    Parameters().LoadParameters();
    pickers->pickCode(16, QStringLiteral("PRN"));
    pickers->pickItem(QStringLiteral("PH0001"));
    // Assessments numbered in the long form, listed for the cash patient, the clinical one and the walk-ins.
    conn().execute(QStringLiteral(
        "INSERT INTO STATION..tbDRAssessment (IDNum, HospNum, AssessType, RevenueID, ItemID, Description, AssessNum, "
        "Quantity, Amount, UserID, AssessDate, StationID, Status, Remarks) VALUES "
        "('400202B', '400010', 'A', 'OR', 'OR010', 'RECOVERY ROOM USE (PER HOUR)', 'DR000000217', 2, 900, 'N001', GETDATE(), 'DR', '', ''), "
        "('400103', '400003', 'C', 'US', 'PELU', 'PELVIC ULTRASOUND', 'DR000000218', 1, 1000, 'N001', GETDATE(), 'DR', '', 'FULL BLADDER'), "
        "('CASH', 'CASH', 'A', 'OR', 'OR011', 'STERILE INSTRUMENT PACK', 'C000000219D', 1, 1250, 'N001', GETDATE(), 'DR', '', '')"));
    // A diagnosis longer than the header's widest box.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET ADMDiagnosis = ? WHERE IDNum = '900101'"),
                   {QStringLiteral("G2P1 PREGNANCY UTERINE 38 WEEKS AOG, IN LABOR, ").repeated(5)});
    fillA1366By768Screen();
    const QRect area = menu->mdiArea->viewport()->rect();
    const QStringList serviceRows{"OR", "OR010", "2", "OR", "OR011", "1"};
    const QStringList chargedRows = serviceRows + QStringList{"PH", "PH0001", "2"};

    struct Case {
        const char *name;
        std::function<QWidget *()> open;
    };
    const Case cases[] = {
        {"post-charges", [&]() -> QWidget * {
             openChart(QStringLiteral("400101")).cmdNextPatient[5]->click();
             auto *w = ui::WindowRegistry::instance().find<frmCharge>();
             if (w)
                 typeIntoGrid(*w->txtEntry, chargedRows);
             return w;
         }},
        {"receivable-update", [&]() -> QWidget * {
             frmRecievable &w = testsupport::openReceivableUpdateForAlcantara();
             typeIntoGrid(*w.txtEntry, chargedRows);
             return &w;
         }},
        {"cash-assessment", [&]() -> QWidget * {
             frmFinal &chart = ui::window<frmFinal>();
             patient().HospNum = QStringLiteral("400010");
             patient().IDNum = QStringLiteral("400202B");
             patient().PatientType = QStringLiteral("O");
             chart.setPatient(patient().HospNum, patient().IDNum);
             ui::showModeless(&chart);
             waitForChart(chart);
             chart.cmdNextPatient[7]->click();
             auto *w = ui::WindowRegistry::instance().find<frmCashAssessment>();
             if (w)
                 typeIntoGrid(*w->txtEntry, serviceRows);
             return w;
         }},
        {"walk-in-assessment", [&]() -> QWidget * {
             shell::menuHooks().openAssessmentEntry();
             auto *w = ui::WindowRegistry::instance().find<frmAssessmentEntry>();
             if (w) {
                 w->txtName->setText(QStringLiteral("DELA CRUZ, ANA MARIA"));
                 typeIntoGrid(*w->txtEntry, serviceRows);
             }
             return w;
         }},
        {"clinical-assessment", [&]() -> QWidget * {
             openChart(QStringLiteral("400103")).cmdNextPatient[9]->click();
             auto *w = ui::WindowRegistry::instance().find<assessments::frmAssessmentClinical>();
             if (w) {
                 w->setRemarksAsker([](const QString &, const QString &) {
                     return assessments::ClinicalRemarksAnswer{QString(), QStringLiteral("FULL BLADDER")};
                 });
                 // No service of the ultrasound's own section: the examination is found in its catalogue.
                 pickers->pickCode(21, QString());
                 pickers->pickCode(27, QStringLiteral("PELU"));
                 typeIntoGrid(*w->txtEntry, {"US", "PELU", "1"});
             }
             return w;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *window = c.open();
        ASSERT_NE(window, nullptr) << prompts->texts().join('|').toStdString();
        settle();
        if (auto *assessment = qobject_cast<AssessmentWindow *>(window))
            assessment->LoadAssessmentList();
        settle();
        keepScreenshot(window->parentWidget() ? *menu : *window, QStringLiteral("%1-1366x768.png").arg(c.name));

        if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
            EXPECT_TRUE(area.contains(sub->geometry())) << "the window goes beyond the main window's area";
        else
            EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(window->frameGeometry()));
        const QList<ui::FlexGrid *> grids = window->findChildren<ui::FlexGrid *>();
        for (const ui::FlexGrid *grid : grids) {
            if (!grid->isVisible())
                continue;
            expectColumnsReadWhole(*grid);
            expectColumnsInSight(*grid);
        }
        for (const QLineEdit *box : window->findChildren<QLineEdit *>()) {
            if (box->isVisible() && box->isReadOnly() && box->fontMetrics().horizontalAdvance(box->text()) > box->width()) {
                EXPECT_EQ(box->cursorPosition(), 0) << box->objectName().toStdString() << " shows the end of its text";
            }
        }
        if (auto *charges = qobject_cast<frmCharge *>(window)) {
            const ui::FlexGrid &list = *charges->mshflexList;
            EXPECT_GE(list.viewport()->height(), 8 * list.verticalHeader()->defaultSectionSize())
                << "the posted charges show fewer than eight rows";
        }
        window->close();
        settle();
        ui::unload<frmFinal>();
        settle();
    }

    // After a send the chart lays the order list out again at its full width.
    auto *page = openChart(QStringLiteral("400101")).pageAs<orders::SendRequestsPage>(ChartSlot::SendRequests);
    ASSERT_NE(page, nullptr);
    orders::OrderLine line;
    line.dept = QStringLiteral("LB");
    line.code = QStringLiteral("CBC");
    line.description = QStringLiteral("COMPLETE BLOOD COUNT");
    line.qty = QStringLiteral("1");
    line.section = QStringLiteral("HEM");
    line.remarks = QStringLiteral("FASTING SINCE MIDNIGHT");
    page->Form_Initialize();
    page->orders().add(line);
    settle();
    keepScreenshot(*menu, QStringLiteral("orders-after-send-1366x768.png"));
    expectColumnsReadWhole(*page->mshflexOrders);
    expectColumnsInSight(*page->mshflexOrders);
}

// What became of keys typed ahead reads whole in the status bar, the
// longest that can be said among them, beside a long date; the user's
// panels come back when it goes.
TEST_F(ScreenFillTest, OnA1366By768ScreenTheStatusBarsLineReadsWhole)
{
    fillA1366By768Screen();
    // The panels as a long name and a long date fill them.
    menu->StbErPanel(2)->setText(QStringLiteral("MCS"));
    menu->StbErPanel(3)->setText(QStringLiteral("VILLANUEVA, CARMEN DELA PAZ"));
    menu->StbErPanel(7)->setText(QStringLiteral("Wednesday, 30 September 2026"));
    menu->StbErPanel(8)->setText(QStringLiteral("Server Name : (local)"));
    for (const QString &line :
         {QStringLiteral("Not used: 12 keys typed before you answered \"There are entries in this window that were "
                         "not\u2026\"."),
          QStringLiteral("Not used: 12 keys typed where nothing takes typing, in \"Enter Requesting Doctor\"."),
          QStringLiteral("Not used: 12 keys typed before your choice in \"List of Medicines and Supplies\"."),
          QStringLiteral("12 items match \"CS000\": choose one in \"List of Medicines and Supplies\".")}) {
        // As when her key takes the line away and what it did brings another.
        ui::showNote(QString());
        ui::showNote(line);
        settle();
        QLabel *shown = menu->lblKeysNotUsed;
        EXPECT_TRUE(shown->isVisible());
        EXPECT_GE(shown->contentsRect().width(), shown->fontMetrics().horizontalAdvance(line)) << line.toStdString();
    }
    ui::showNote(QString());
    settle();
    EXPECT_FALSE(menu->lblKeysNotUsed->isVisible());
    EXPECT_TRUE(menu->StbErPanel(3)->isVisible()) << "the user's name did not come back";
}
