// The precautions button, "Change Diet" and the clinical-summary tab inside
// the patient chart, as start-up supplies them.

#include "support/chart/ChartFixtures.h"

#include "chart/pages/diet/frmPostDiet.h"
#include "chart/pages/precautions/Precautions.h"
#include "chart/pages/profile/ProfilePage.h"
#include "chart/pages/summary/ClinicalSummaryPage.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "wider/clsConfinement.h"
#include "wider/clsConfinementResults.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

// Opens a mother's chart with the profile, clinical-summary, change-diet and precautions
// extensions registered, presses its buttons and tabs, and checks the prompts, printed documents,
// log rows and header text that follow. SetUp registers into the shared chartExtensions() and
// seeds the tables first; openChart then names the patient in the session and hands back a loaded
// chart. Whatever would stop to ask the nurse something is scripted ahead of the press, through
// onNextModal, prompts->answers, the diet picker and validateAs. TearDown unloads the windows
// before it empties the extensions and session they were opened with.
class ChartActionsTest : public testsupport::MotherWithHistoryTest {
protected:
    void SetUp() override
    {
        MotherWithHistoryTest::SetUp();
        // The extensions outlive a single test, so registration starts from an empty set and
        // nothing is registered on top of what was there.
        chartExtensions() = ChartExtensions{};
        registerProfilePage(chartExtensions());   // the profile tab carries "View Clinical Summary"
        registerClinicalSummaryPage(chartExtensions());
        registerChangeDiet(chartExtensions());
        registerPrecautions(chartExtensions());
        session().NurseConfinement = &confinement;
        session().NurseConfinementResults = &results;
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (ShowPrecautions) VALUES (1)"));
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('N001', '|1|6|10|11|')"));
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet) VALUES ('RD', 'REGULAR DIET'), ('SD', 'SOFT DIET')"));
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, DietID) VALUES (?, 'RD')"), {Admission});
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = 'FALL RISK' WHERE IDNum = ?"),
                       {Admission});
        // The picker's answer carries the description and code of the SD row seeded above; the
        // change-diet test draws on it through cmdSearchDiet_Click.
        pickers->pickDiet({QStringLiteral("SOFT DIET"), QStringLiteral("SD"), QString()});
    }
    void TearDown() override
    {
        ui::unload<frmFinal>();
        ui::unload<frmPostDiet>();
        chartExtensions() = ChartExtensions{};
        // These point at members of the fixture, which GoogleTest destroys after each test, so
        // they must not stay in the session.
        session().NurseConfinement = nullptr;
        session().NurseConfinementResults = nullptr;
        MotherWithHistoryTest::TearDown();
    }

    // The session's patient is set before the window is made, and the wait comes last, so a test
    // reads the boxes only after the chart has loaded.
    frmFinal &openChart()
    {
        patient().HospNum = HospNum;
        patient().IDNum = Admission;
        patient().PatientType = QStringLiteral("I");
        patient().Reload.setAll(true);
        frmFinal &chart = ui::window<frmFinal>();
        chart.setPatient(HospNum, Admission);
        chart.setMainTab(0);
        testsupport::waitForChart(chart);
        return chart;
    }

    clsConfinement confinement;
    clsConfinementResults results;
};

TEST_F(ChartActionsTest, PrecautionsBlinkOnTheChartAndTheSummaryTabLoads)
{
    frmFinal &chart = openChart();
    EXPECT_FALSE(chart.cmdPrecautions->isHidden());
    // The reference is kept to the end of the test, so the same indicator is asked before and
    // after the precautions are cleared. The lambda reads the admission from the header each time
    // it is called.
    auto &indicator = PrecautionsIndicator::of(chart.cmdPrecautions, [&] { return chart.txtId->text(); });
    EXPECT_TRUE(indicator.isBlinking());

    auto *page = chart.pageAs<ClinicalSummaryPage>(ChartSlot::ClinicalSummary);
    ASSERT_NE(page, nullptr);
    // Choosing the tab fills the grid: her admission in row 1, her earlier visit in row 2, and the
    // progress bar ends at 100.
    chart.setMainTab(6);
    EXPECT_EQ(page->mshflexClin->TextMatrix(1, 1), Admission);
    EXPECT_EQ(page->mshflexClin->TextMatrix(2, 1), Visit);
    EXPECT_EQ(chart.ProgressBarMeter->value(), 100);
    // The double-click takes its admission from the current row, so the row is set first; row 1
    // leads to the summary of 550001.
    page->mshflexClin->setRow(1);
    page->mshflexClin_DblClick();
    EXPECT_TRUE(page->rtbClinical->toPlainText().contains(QStringLiteral("Admission Number : 550001")));

    // The profile tab's "View Clinical Summary" prints the chart patient's summary.
    reports->toEngine = false;
    chart.page(ChartSlot::Profile);   // built the first time it is shown or asked for
    auto *view = chart.findChild<QPushButton *>(QStringLiteral("cmdViewSummary"));
    ASSERT_NE(view, nullptr);
    view->click();
    // Each call is flattened to its file name and first value. One report gives two strings, so
    // the comparison also fails if anything else was printed since the chart opened.
    QStringList printed;
    for (const reportcalls::ReportCall &call : reports->calls)
        printed << call.fileName() << call.values.value(0).toString();
    EXPECT_EQ(printed, (QStringList{QStringLiteral("Clinical_Summary.RPT"), Admission}));

    // Precautions cleared in the window stop the blinking when it closes.
    testsupport::onNextModal([this](QWidget *w) {
        // One button serves both steps: the first press comes before the text is changed, the
        // second saves the emptied text. N002 is set to validate before that second press.
        auto *edit = w->findChild<QPushButton *>(QStringLiteral("cmdBtn_1"));
        edit->click();
        w->findChild<QPlainTextEdit *>(QStringLiteral("txtPrecautions"))->clear();
        validateAs(QStringLiteral("N002"));
        edit->click();
    });
    chart.cmdPrecautions_Click();
    EXPECT_FALSE(indicator.isBlinking());
    // A single log row shows that the two presses saved once.
    EXPECT_EQ(logRows(QStringLiteral("UPDATE PRECAUTIONS: ")), 1);

    // "Exit" of the summary tab is the chart's: answering No keeps it open.
    prompts->answers = {prompts::Answer::No};
    page->cmdClinical_Click(1);
    EXPECT_EQ(prompts->last(), QStringLiteral("Do you want to close the current window?"));
    EXPECT_TRUE(ui::isLoaded<frmFinal>());

    // A failure on the way out ends in the common error message.
    chartExtensions().beforeExit = [](ChartContext &) { throw db::DbError(QStringLiteral("The order grid is locked.")); };
    // The hook throws during this click. The exception must not leave the handler: its text
    // becomes the first paragraph of the prompt, and the chart stays loaded.
    page->cmdClinical_Click(1);
    EXPECT_EQ(prompts->last(), QStringLiteral("The order grid is locked.\n\nPlease notify your IT department."));
    EXPECT_TRUE(ui::isLoaded<frmFinal>());
}

// The summary document is built from her record: keys, a paste and a cut
// change nothing in it; it is still selected and copied, and its Refresh has
// nothing typed to drop.
TEST_F(ChartActionsTest, TheSummaryDocumentTakesNoTypingAndIsStillCopied)
{
    frmFinal &chart = openChart();
    chart.setMainTab(6);
    auto *page = chart.pageAs<ClinicalSummaryPage>(ChartSlot::ClinicalSummary);
    ASSERT_NE(page, nullptr);
    page->mshflexClin->setRow(1);
    page->mshflexClin_DblClick();
    QTextEdit *summary = page->rtbClinical;
    // The text as built is the yardstick for every later comparison in this test.
    const QString built = summary->toPlainText();
    ASSERT_TRUE(built.contains(QStringLiteral("Admission Number : 550001")));
    EXPECT_TRUE(summary->isReadOnly());

    // A known text on the clipboard would show up in the document if the paste got through, and
    // the copy further down has to replace it.
    QApplication::clipboard()->setText(QStringLiteral("PASTED"));
    QTest::keyClicks(summary, QStringLiteral("y stray keys"));
    for (int key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return})
        QTest::keyClick(summary, Qt::Key(key));
    QTest::keyClick(summary, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(summary, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(summary->toPlainText(), built);

    // Copy takes only the selection, so everything is selected first; the clipboard must then hold
    // the whole document in place of PASTED.
    QTest::keyClick(summary, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(summary, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), built);
    EXPECT_EQ(summary->toPlainText(), built);

    // Earlier prompts are dropped so that the empty list below speaks for Refresh alone. Refresh
    // empties the document but leaves the grid's rows.
    prompts->clear();
    page->cmdClinicalOption[0]->click();   // Refresh
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_TRUE(summary->toPlainText().isEmpty());
    EXPECT_EQ(page->mshflexClin->TextMatrix(1, 1), Admission);
}

// The old diet comes from the seeded rows: tbPatient2 holds RD, which tbCoDiet names REGULAR DIET.
// Posting SD has to change the header of the chart already open, without reopening it.
TEST_F(ChartActionsTest, ChangeDietPostsAndTheHeaderShowsTheNewDiet)
{
    frmFinal &chart = openChart();
    EXPECT_EQ(chart.txtAdiet->text(), QStringLiteral("REGULAR DIET"));
    // The handler is set before the press because the diet window is modal and holds up the click
    // until it closes. A failed ASSERT in here leaves only the lambda, not the test.
    testsupport::onNextModal([this](QWidget *w) {
        auto *window = qobject_cast<frmPostDiet *>(w);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->txtOldDiet->text(), QStringLiteral("REGULAR DIET"));
        window->cmdSearchDiet_Click();
        validateAs(QStringLiteral("N002"));
        window->Command1_Click(0);
    });
    chart.cmdNextPatient_Click(3);
    EXPECT_EQ(chart.txtAdiet->text(), QStringLiteral("SOFT DIET"));
    // No remarks were entered before or after, so both remarks labels stand in the log with
    // nothing behind them.
    EXPECT_EQ(logRows(QStringLiteral("OLDDIET:REGULAR DIET OLDREMARKS: NEWDIET:SOFT DIET NEWREMARKS:")), 1);
}

} // namespace
