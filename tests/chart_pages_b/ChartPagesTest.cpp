// The precautions button, "Change Diet" and the clinical-summary tab inside
// the patient chart, as registered for it.

#include "PagesFixture.h"

#include "chart/frmFinal.h"
#include "chart/pages/profile/ChartHost.h"
#include "chart/pages/diet/PageServices.h"
#include "chart/pages/diet/frmPostDiet.h"
#include "chart/pages/precautions/Precautions.h"
#include "chart/pages/summary/ChartPagesB.h"
#include "chart/pages/summary/ClinicalSummaryPage.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "wider/clsConfinement.h"
#include "wider/clsConfinementResults.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

using namespace pagestest;

namespace {

// Everything a chart page looks up globally is put in place by SetUp before a chart is opened: the
// page registrations, the session's confinement objects and the diet picker. TearDown takes the
// same things away, so a chart of one test doesn't run with what another test left behind.
class ChartPagesTest : public PagesTest {
protected:
    void SetUp() override
    {
        // The base comes first: the UPDATE of Precautions further down needs the history row of
        // 550001 that it inserts, and would otherwise match nothing without an error.
        PagesTest::SetUp();
        // Registrations belong to frmFinal itself and not to one chart, so they are emptied before
        // the pages are registered again.
        frmFinal::clearRegistrations();
        chartpages::registerChartPages();   // the profile tab carries "View Clinical Summary"
        registerPrecautionsDietAndSummary();
        // The session gets the addresses of two members of this fixture, which is why TearDown has
        // to set both back to null before the fixture is destroyed.
        session().NurseConfinement = &confinement;
        session().NurseConfinementResults = &results;
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (ShowPrecautions) VALUES (1)"));
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('N001', '|1|6|10|11|')"));
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet) VALUES ('RD', 'REGULAR DIET'), ('SD', 'SOFT DIET')"));
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, DietID) VALUES (?, 'RD')"), {Admission});
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = 'FALL RISK' WHERE IDNum = ?"),
                       {Admission});
        // Stands in for the diet search, so no search window has to be answered. The picked text
        // and code match the 'SD' row inserted above, and returning true reports that a diet was
        // picked.
        pages::setDietSearch([](const QString &, pages::DietPick &picked) {
            picked = {QStringLiteral("SOFT DIET"), QStringLiteral("SD"), QString()};
            return true;
        });
    }
    void TearDown() override
    {
        // The windows go first, while the diet picker and the confinement objects they may still
        // use are in place.
        ui::unload<frmFinal>();
        ui::unload<frmPostDiet>();
        pages::setDietSearch(nullptr);
        frmFinal::clearRegistrations();
        session().NurseConfinement = nullptr;
        session().NurseConfinementResults = nullptr;
        PagesTest::TearDown();
    }

    // Sets the shared patient state before the chart is created, with all reload flags on, so that
    // the chart reads this admission afresh.
    frmFinal &openChart()
    {
        patient().HospNum = HospNum;
        patient().IDNum = Admission;
        patient().PatientType = QStringLiteral("I");
        patient().Reload.setAll(true);
        frmFinal &chart = ui::window<frmFinal>();
        chart.setPatient(HospNum, Admission);
        chart.setMainTab(0);
        QElapsedTimer clock;
        clock.start();
        // Timer1 can only tick while events are processed, so the loop keeps handing them out
        // until the chart has stopped it. The limit of 5000 ms keeps a timer that doesn't stop
        // from hanging the run.
        while (chart.Timer1->isActive() && clock.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return chart;
    }

    clsConfinement confinement;
    clsConfinementResults results;
};

TEST_F(ChartPagesTest, PrecautionsBlinkOnTheChartAndTheSummaryTabLoads)
{
    frmFinal &chart = openChart();
    EXPECT_FALSE(chart.cmdPrecautions->isHidden());
    // The reference is kept and read again after the precautions window has closed, so both checks
    // look at the same indicator.
    auto &indicator = PrecautionsIndicator::of(chart.cmdPrecautions, [&] { return chart.txtId->text(); });
    EXPECT_TRUE(indicator.isBlinking());

    auto *page = chart.pageAs<ClinicalSummaryChartPage>(ChartSlot::ClinicalSummary);
    ASSERT_NE(page, nullptr);
    chart.setMainTab(6);
    // The admission is expected in row 1 and the out-patient visit in row 2, both with their
    // number in column 1.
    EXPECT_EQ(page->summary()->mshflexClin->TextMatrix(1, 1), Admission);
    EXPECT_EQ(page->summary()->mshflexClin->TextMatrix(2, 1), Visit);
    EXPECT_EQ(chart.ProgressBarMeter->value(), 100);
    // The double-click handler takes no row, so the current row has to be set before it is called.
    page->summary()->mshflexClin->setRow(1);
    page->summary()->mshflexClin_DblClick();
    EXPECT_TRUE(page->summary()->rtbClinical->toPlainText().contains(QStringLiteral("Admission Number : 550001")));

    // The profile tab's "View Clinical Summary" prints the chart patient's summary.
    QStringList printed;
    // The sink notes the report file and its first value. It refers to the local list, so it is
    // taken out again right after the click.
    chartpages::setReportSinkForTests([&](const QString &file, const QVariantList &values, const QString &) {
        printed << file << values.value(0).toString();
    });
    auto *view = chart.findChild<QPushButton *>(QStringLiteral("cmdViewSummary"));
    ASSERT_NE(view, nullptr);
    view->click();
    chartpages::setReportSinkForTests(nullptr);
    EXPECT_EQ(printed, (QStringList{QStringLiteral("Clinical_Summary.RPT"), Admission}));

    // Precautions cleared in the window stop the blinking when it closes.
    testsupport::onNextModal([this](QWidget *w) {
        // The same button is clicked twice, before the text is cleared and after it. The
        // validation is set in between, ready for the second click.
        auto *edit = w->findChild<QPushButton *>(QStringLiteral("cmdBtn_1"));
        edit->click();
        w->findChild<QPlainTextEdit *>(QStringLiteral("txtPrecautions"))->clear();
        validateAs(QStringLiteral("N002"));
        edit->click();
    });
    chart.cmdPrecautions_Click();
    EXPECT_FALSE(indicator.isBlinking());
    // The pattern has no wildcard, so the logged remark has to end after the colon and the space:
    // nothing follows because the precautions were emptied.
    EXPECT_EQ(logRows(QStringLiteral("UPDATE PRECAUTIONS: ")), 1);

    // "Exit" of the summary tab is the chart's: answering No keeps it open.
    prompts->answers = {prompts::Answer::No};
    page->summary()->cmdClinical_Click(1);
    EXPECT_EQ(prompts->last(), QStringLiteral("Do you want to close the current window?"));
    EXPECT_TRUE(ui::isLoaded<frmFinal>());

    // A failure on the way out ends in the common error message.
    frmFinal::registerBeforeExit([](frmFinal &) { throw db::DbError(QStringLiteral("The order grid is locked.")); });
    // The hook registered above throws during this exit, and the chart must stay loaded. The hook
    // remains until TearDown clears the registrations.
    page->summary()->cmdClinical_Click(1);
    EXPECT_EQ(prompts->last(), QStringLiteral("The order grid is locked.\n\nPlease notify your IT department."));
    EXPECT_TRUE(ui::isLoaded<frmFinal>());
}

TEST_F(ChartPagesTest, ChangeDietPostsAndTheHeaderShowsTheNewDiet)
{
    frmFinal &chart = openChart();
    // The patient row holds only the code 'RD'; the text comes from the matching tbCoDiet row.
    EXPECT_EQ(chart.txtAdiet->text(), QStringLiteral("REGULAR DIET"));
    testsupport::onNextModal([this](QWidget *w) {
        auto *window = qobject_cast<frmPostDiet *>(w);
        // A failed ASSERT leaves just this lambda, not the test, but it keeps the lines below from
        // using a null window.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->txtOldDiet->text(), QStringLiteral("REGULAR DIET"));
        window->cmdSearchDiet_Click();
        validateAs(QStringLiteral("N002"));
        window->Command1_Click(0);
    });
    chart.cmdNextPatient_Click(3);
    EXPECT_EQ(chart.txtAdiet->text(), QStringLiteral("SOFT DIET"));
    // Matches the whole remark, so this also checks that the old and the new remarks are empty.
    EXPECT_EQ(logRows(QStringLiteral("OLDDIET:REGULAR DIET OLDREMARKS: NEWDIET:SOFT DIET NEWREMARKS:")), 1);
}

} // namespace
