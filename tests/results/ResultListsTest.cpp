// The nine result lists inside the chart: their columns and rows, when they
// load, what an empty list looks like, the laboratory colours and the
// pulmonary tab's layout.
#include "ResultsFixture.h"

#include "platform/db/QueryPlan.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/KeptItemDelegate.h"
#include "results/HeartResultsPage.h"
#include "results/LaboratoryResultsPage.h"
#include "results/NeurologyResultsPage.h"
#include "results/PulmonaryResultsPage.h"
#include "results/RadiologyResultsPage.h"
#include "results/ResultListPage.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>

using testsupport::ResultTabsTest;

namespace {

// Opens a chart on its results tab and checks the lists through their pages: texts and columns,
// loading, colours and drawing. A list loads on the first visit to its tab and then stands until
// its reload flag is set or Refresh is pressed, so several tests add or delete records between
// visits. Row 0 of a grid holds the headings, so a row count is one more than the records, and an
// empty list still counts two. Statement observers and replaced procedures act on what the pages
// send, so where they are set and taken off decides which loads they see.
struct ListCase {
    int tab;
    QStringList headings;   // columns 1 on
    QStringList firstRow;   // columns 1 on
};

void PrintTo(const ListCase &c, std::ostream *os) { *os << "result tab " << c.tab; }

// Starts at column 1: column 0 is hidden and carries no data, so the expected rows leave it out.
QStringList cells(const ui::FlexGrid &grid, int row)
{
    QStringList texts;
    for (int c = 1; c < grid.Cols(); ++c)
        texts << grid.TextMatrix(row, c);
    return texts;
}

// headers() includes column 0, which is taken off so that the result lines up with cells().
QStringList headings(const ui::FlexGrid &grid)
{
    QStringList texts = grid.headers();
    texts.removeFirst();
    return texts;
}

const QString req = QStringLiteral("03/09/2026 02:05:09 PM");
const QString rel = QStringLiteral("03/10/2026 08:30:00 AM");
const QStringList readingHeadings = {"Trans. No", "Exam. Name", "Trans. Date", "Result Date", "DR. Lastname",
                                     "DR. Firstname", "DR. Middlename", "Interpretation"};

class ResultListColumns : public ResultTabsTest, public ::testing::WithParamInterface<ListCase> {};

} // namespace

TEST_P(ResultListColumns, ShowTheirFieldsInTheirColumns)
{
    frmFinal &chart = openResults();
    const ListCase &c = GetParam();
    chart.tabSSTab2->setTabVisible(c.tab, true);
    chooseResultTab(chart, c.tab);
    auto &page = resultPage<results::ResultListPage>(chart, c.tab);
    const ui::FlexGrid &grid = *page.grid();
    EXPECT_EQ(headings(grid), c.headings);
    EXPECT_TRUE(grid.ColHidden(0)) << "column 0 holds no data";
    EXPECT_EQ(cells(grid, 1), c.firstRow);
    EXPECT_TRUE(grid.isEnabled());
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}

// Values stand in the order of their headings. The CT reading is in the list as raw RTF, and a
// column with an empty heading can still carry a value, as the heart tab's last one does with D1.
INSTANTIATE_TEST_SUITE_P(
    EveryTab, ResultListColumns,
    ::testing::Values(
        ListCase{0, readingHeadings, {"XR2", "EXAM XR2", req, "", "", "", "", ""}},   // a result with Null fields
        ListCase{1, readingHeadings, {"US1", "EXAM US1", req, rel, "TAN", "RICARDO", "LIM", "Live intrauterine pregnancy."}},
        ListCase{2, readingHeadings,
                 {"CT1", "EXAM CT1", req, rel, "MENDOZA", "LOURDES", "AQUINO",
                  "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b IMPRESSION:} Normal plain cranial CT.\\par}"}},
        ListCase{3,
                 {"Request No.", "Result Date/Time", "Exam. Code", "Exam. Name", "Section Name", "Reference"},
                 {"L1", rel, "CBC", "COMPLETE BLOOD COUNT", "HEMATOLOGY", "C100"}},
        ListCase{4,
                 {"Trans. No", "Exam. Name", "Trans. Date", "Result Date", "FORM", "ATTN. DOCTOR", "CARDIOLOGIST", ""},
                 {"HS1", "12-LEAD ECG", req, rel, "E", "TAN, RICARDO LIM", "MENDOZA, LOURDES AQUINO", "D1"}},
        ListCase{5,
                 {"REF. NO", "REQ. NO", "EXAM. NAME", "RESULT DATE", "RESULT", "INITIALEVALUATION", "ENDORSEMENT"},
                 {"R1", "PT1", "PT EVALUATION", rel, "Ambulates", "Low back pain", "Home exercises"}},
        ListCase{6, readingHeadings, {"NU1", "THYROID UPTAKE", req, rel, "TAN", "RICARDO", "LIM", "Normal uptake."}},
        ListCase{7, readingHeadings + QStringList{""},
                 {"PF1", "ARTERIAL BLOOD GAS", req, rel, "MENDOZA", "LOURDES", "AQUINO",
                  "Compensated respiratory alkalosis.", ""}},   // the form type only while pulmonary printing is on
        ListCase{8, {"Exam. No", "Exam. Name", "Trans. Date", "Charge Slip", "Request No.", "Section", "File Number"},
                 {"EEG", "ELECTROENCEPHALOGRAPHY", req, "C7", "NE1", "EEG", "F-1"}}));

// The row counts tell the loads apart: 2 after the first visit, still 2 when US2 is added and the
// tab visited again, 3 after Refresh, and 4 once US3 is added, the flag set and the tab visited
// once more. The first load clears the flag.
TEST_F(ResultTabsTest, ATabLoadsOnceUntilItsFlagIsSetAgain)
{
    frmFinal &chart = openResults();
    auto &ultra = resultPage<results::RadiologyResultsPage>(chart, 1);
    chooseResultTab(chart, 1);
    EXPECT_EQ(ultra.grid()->Rows(), 2);
    EXPECT_FALSE(patient().Reload.Ultrasound);

    addRadiologyResult("RADIOLOGY..tbUlResult", "US2", Released, "D1", "Second reading.");
    // Goes to another tab first, since a list loads on arriving at its tab.
    chooseResultTab(chart, 0);
    chooseResultTab(chart, 1);
    EXPECT_EQ(ultra.grid()->Rows(), 2) << "a second visit shows the rows as they were";

    ultra.cmdResult[0]->click();   // Refresh loads whatever the flag
    EXPECT_EQ(ultra.grid()->Rows(), 3);
    EXPECT_FALSE(patient().Reload.Ultrasound) << "Refresh leaves the flag alone";

    // The patient chosen again in the list: every tab loads on its next visit.
    addRadiologyResult("RADIOLOGY..tbUlResult", "US3", Released, "D1", "Third reading.");
    patient().Reload.setAll(true);
    chooseResultTab(chart, 0);
    chooseResultTab(chart, 1);
    EXPECT_EQ(ultra.grid()->Rows(), 4);
}

TEST_F(ResultTabsTest, OpeningTheChartLoadsNoResultListUntilTheResultsTabIsChosen)
{
    QStringList sent;
    conn().setStatementObserver([&](const QString &sql, const QVariantList &) { sent << sql; });
    frmFinal &chart = openChart(HospNum, Admission, 0);
    // Counts over all statements sent so far, so 0 and then 1 means that choosing the results tab
    // sent exactly one of these.
    auto touchesResults = [&] {
        return std::count_if(sent.cbegin(), sent.cend(), [](const QString &s) {
            return s.contains("tbXRResult") || s.contains("tbLabResult") || s.contains("Nurse_Get");
        });
    };
    EXPECT_EQ(touchesResults(), 0);
    chart.setMainTab(2);
    EXPECT_EQ(touchesResults(), 1) << "the X-ray list alone";
    conn().setStatementObserver({});
}

TEST_F(ResultTabsTest, AFailingLoadIsReportedOnceAndTriedAgainNextTime)
{
    frmFinal &chart = openResults();
    auto &heart = resultPage<results::HeartResultsPage>(chart, 4);
    {
        // The failing procedure is in force only inside this block; the visit after it reaches the
        // usual one again.
        testsupport::ProcedureOverride failing("STATION..Nurse_GetHrt", [](db::Connection &, const QVariantList &) -> db::Recordset {
            throw db::DbError(QStringLiteral("The heart station's server does not answer."));
        });
        chooseResultTab(chart, 4);
        ASSERT_EQ(prompts->shown.size(), 1);
        EXPECT_TRUE(prompts->last().contains("The heart station's server does not answer."));
        EXPECT_TRUE(prompts->last().contains("Please notify your IT department."));
        EXPECT_TRUE(patient().Reload.Heart) << "the flag stays set";
        // Another tab is chosen so that the return below is a new visit; its own load succeeds and
        // adds no message.
        chooseResultTab(chart, 3);
        EXPECT_TRUE(chart.tabSSTab2->isEnabled());
    }
    chooseResultTab(chart, 4);
    EXPECT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(heart.grid()->TextMatrix(1, 1), "HS1");
    EXPECT_FALSE(patient().Reload.Heart);
}

TEST_F(ResultTabsTest, EmptyListsKeepOneBlankRow)
{
    exec("DELETE FROM RADIOLOGY..tbXRResult");
    exec("DELETE FROM STATION..tbDepartmentResult");
    frmFinal &chart = openResults();
    auto &xray = resultPage<results::RadiologyResultsPage>(chart, 0);
    EXPECT_EQ(xray.grid()->Rows(), 2);
    EXPECT_TRUE(xray.grid()->isEnabled()) << "the radiology lists stay enabled";

    chooseResultTab(chart, 4);
    auto &heart = resultPage<results::HeartResultsPage>(chart, 4);
    EXPECT_EQ(heart.grid()->Rows(), 2);
    // Unlike the radiology lists, the heart and neurology lists are disabled when they have no
    // records, so their blank row cannot be chosen.
    EXPECT_FALSE(heart.grid()->isEnabled());

    chart.tabSSTab2->setTabVisible(8, true);
    chooseResultTab(chart, 8);
    auto &neuro = resultPage<results::NeurologyResultsPage>(chart, 8);
    EXPECT_FALSE(neuro.grid()->isEnabled());
    EXPECT_FALSE(neuro.cmdNeuro[1]->isEnabled()) << "nothing to view";
}

TEST_F(ResultTabsTest, LaboratoryRowsTakeTheirSectionsColour)
{
    frmFinal &chart = openResults();
    chooseResultTab(chart, 3);
    auto &lab = resultPage<results::LaboratoryResultsPage>(chart, 3);
    const ui::FlexGrid &grid = *lab.mshflexLab;
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.cellBackColor(1, 3), QColor(255, 128, 128)) << "HEMATOLOGY";
    EXPECT_EQ(grid.cellBackColor(1, 6), QColor(255, 128, 128));
    EXPECT_NE(grid.cellBackColor(1, 0), QColor(255, 128, 128)) << "column 0 is never coloured";
    EXPECT_EQ(grid.TextMatrix(2, 5), "MICROBIOLOGY");
    // The colour table knows MICBIOLOGY, not MICROBIOLOGY, so this row does not get the green that
    // belongs to the shorter spelling.
    EXPECT_NE(grid.cellBackColor(2, 3), QColor(128, 255, 128));
    EXPECT_FALSE(lab.cmdLabView[0]->isEnabled());
    EXPECT_TRUE(lab.cmdTabular->isEnabled()) << "the table has an examination row";

    lab.grid()->setRow(1);
    lab.mshflexLab_Click();
    EXPECT_EQ(lab.SelectedLabChargeSlip, "C100");
    EXPECT_TRUE(lab.cmdLabView[1]->isEnabled());

    lab.cmdTabular_Click();
    // isHidden() tells whether the widget itself was hidden, which holds even while the chart is
    // not on the screen; isVisible() would then be false for both grids.
    EXPECT_FALSE(lab.mshflexLabTabular->isHidden());
    EXPECT_TRUE(lab.mshflexLab->isHidden());
    EXPECT_EQ(lab.cmdTabular->text(), "View Complete List");
    lab.cmdTabular_Click();
    EXPECT_TRUE(lab.mshflexLabTabular->isHidden());
    EXPECT_EQ(lab.cmdTabular->text(), "View Tabular Format");
}

// The table of examinations by date shows what the list was loaded with,
// however late it is first shown: a line another workstation adds meanwhile
// shows in neither until Refresh, then in both; without lines the table is
// empty and its command off.
TEST_F(ResultTabsTest, TheTabularViewShowsWhatTheListWasLoadedWith)
{
    frmFinal &chart = openResults();
    chooseResultTab(chart, 3);
    auto &lab = resultPage<results::LaboratoryResultsPage>(chart, 3);
    // Searches from column 0, unlike cells(), and accepts a text found inside a longer one.
    const auto tableHolds = [&](const QString &text) {
        const ui::FlexGrid &table = *lab.mshflexLabTabular;
        for (int r = 1; r < table.Rows(); ++r)
            for (int c = 0; c < table.Cols(); ++c)
                if (table.TextMatrix(r, c).contains(text))
                    return true;
        return false;
    };
    ASSERT_EQ(lab.mshflexLab->Rows(), 3);
    // Stored after the list is loaded and before the table is first shown, so a table that read
    // the records for itself would show HBsAg.
    addLabResult("SEROLOGY", "HBSAG", "HBSAG SCREENING", "HBsAg", "REACTIVE", "NONREACTIVE", Released.addDays(1), "L9");

    lab.cmdTabular->click();
    ASSERT_FALSE(lab.mshflexLabTabular->isHidden());
    EXPECT_TRUE(tableHolds("Hemoglobin"));
    EXPECT_TRUE(tableHolds("105"));
    EXPECT_TRUE(tableHolds("MICROBIOLOGY"));
    EXPECT_FALSE(tableHolds("HBsAg")) << "added after the list was loaded";

    // Refresh has to rebuild the table as well as the list behind it; the 4 rows are the headings,
    // the two earlier results and the new one.
    lab.cmdExitResultL[1]->click();   // Refresh, the table showing
    EXPECT_EQ(lab.mshflexLab->Rows(), 4);
    EXPECT_TRUE(tableHolds("HBsAg"));
    EXPECT_TRUE(tableHolds("REACTIVE"));
    EXPECT_TRUE(lab.cmdTabular->isEnabled());

    lab.cmdTabular->click();   // the list again
    exec("DELETE FROM LABORATORY..tbLabResult WHERE IDNum = ?", {Admission});
    lab.cmdExitResultL[1]->click();
    EXPECT_FALSE(lab.cmdTabular->isEnabled()) << "no examination row";
    // Calls the handler directly, because click() does nothing on a disabled button.
    lab.cmdTabular_Click();
    EXPECT_FALSE(tableHolds("Hemoglobin"));
    EXPECT_FALSE(tableHolds("HBsAg"));
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}

TEST(SectionColours, AreMatchedTrimmedWithLetterCase)
{
    struct Case {
        const char *section;
        QColor colour;
    };
    // Blanks around a name are ignored but letter case counts: " HEMATOLOGY " has a colour,
    // "Hematology" has none. QColor() is the invalid colour and means that no section matched.
    const Case cases[] = {
        {"BLOOD CHEMISTRY", QColor(255, 192, 192)}, {" HEMATOLOGY ", QColor(255, 128, 128)},
        {"SEROLOGY", QColor(255, 128, 0)},          {"HISTOPATHOLOGY", QColor(255, 255, 128)},
        {"MICBIOLOGY", QColor(128, 255, 128)},      {"BLOOD BANK", QColor(128, 255, 255)},
        {"VIROLOGY", QColor(128, 128, 255)},        {"CLINICAL MICROSCOPY", QColor(255, 128, 255)},
        {"Hematology", QColor()},                   {"MICROBIOLOGY", QColor()},
        {"", QColor()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(results::sectionColour(QString::fromLatin1(c.section)), c.colour) << c.section;
}

TEST_F(ResultTabsTest, PulmonaryPrintingShowsTheTabWithItsViewAndTheListAlone)
{
    exec("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('EnablePulmoResultPrint', '1', '1')");
    frmFinal &chart = openResults();
    chart.show();   // activation
    auto &pulmo = resultPage<results::PulmonaryResultsPage>(chart, 7);
    EXPECT_TRUE(chart.tabSSTab2->isTabVisible(7));
    EXPECT_FALSE(pulmo.cmdPulmo[2]->isHidden());
    EXPECT_TRUE(pulmo.fraPulmo->isHidden());
    EXPECT_TRUE(pulmo.lblHead[1]->isHidden());
    EXPECT_FALSE(pulmo.lblHead[0]->isHidden());
    chooseResultTab(chart, 7);
    // With printing on, column 9 carries the form type, here A, and stays hidden; with printing
    // off the same column is empty.
    EXPECT_EQ(pulmo.grid()->TextMatrix(1, 9), "A");
    EXPECT_TRUE(pulmo.grid()->ColHidden(9));
    chart.hide();
}

TEST_F(ResultTabsTest, WithoutPulmonaryPrintingTheTabStaysHidden)
{
    frmFinal &chart = openResults();
    // Runs the same activation as in the test above, here without the setting, so the opposite
    // layout is expected.
    chart.show();
    auto &pulmo = resultPage<results::PulmonaryResultsPage>(chart, 7);
    EXPECT_FALSE(chart.tabSSTab2->isTabVisible(7));
    EXPECT_TRUE(pulmo.cmdPulmo[2]->isHidden());
    EXPECT_FALSE(pulmo.fraPulmo->isHidden());
    chart.hide();
}

// The lists are read for every chart the nurse looks into: each finds the
// patient's rows through an index, however long the hospital's history.
TEST_F(ResultTabsTest, EveryResultTabReadsByIndex)
{
    std::vector<std::pair<QString, QVariantList>> sent;
    conn().setStatementObserver([&](const QString &sql, const QVariantList &params) { sent.emplace_back(sql, params); });
    frmFinal &chart = openResults();
    // The X-ray list loads as soon as the results tab is opened, so the loop starts at 1.
    for (int tab = 1; tab < 9; ++tab) {
        chart.tabSSTab2->setTabVisible(tab, true);
        chooseResultTab(chart, tab);
    }
    // A click on a radiology row also fetches the reading, so those statements are checked too.
    for (int tab : {0, 1, 2}) {
        auto &page = resultPage<results::RadiologyResultsPage>(chart, tab);
        page.grid()->setRow(1);
        page.mshflexXray_Click();
    }
    // Taken off before the plans are checked: the checks use the same connection, and a statement
    // recorded then would change the list being walked through.
    conn().setStatementObserver({});
    // Nine lists need at least nine statements and the clicks add more; this keeps the test from
    // passing on an empty record.
    ASSERT_GT(sent.size(), 9u);
    QStringList scans;
    for (const auto &[sql, params] : sent) {
        const db::plans::Check check = db::plans::check(conn(), sql, params);
        if (!check.historyScans.isEmpty())
            scans << check.historyScans.join("; ") + "\n    " + sql.simplified().left(200);
    }
    EXPECT_TRUE(scans.isEmpty()) << scans.join("\n").toStdString();
}

// "View Clinical Results" of the patient list opens the chart on its results
// tab with the X-ray list of the chosen mother; another mother chosen next
// gets her own lists on the tabs' next visits.
TEST_F(ResultTabsTest, ViewClinicalResultsFromThePatientList)
{
    addPatient("560002", "ARCILLA", "JOY", "SY", "560002");
    addAdmission("560102", "560002", "DR-02", 5, "560002");
    addRadiologyResult("RADIOLOGY..tbXRResult", "XR9", Released, "D1", "Another mother's chest.");
    // Moves the new record to the second mother's stay, so the first mother's list still has its 3
    // rows, headings included.
    exec("UPDATE RADIOLOGY..tbXRResult SET IDNum = '560102' WHERE RequestNum = 'XR9'");

    frmSearch &list = openList();
    ASSERT_TRUE(choose(list, rowOf(list, Admission)));
    list.lblProcedures_Click(1);
    frmFinal &chart = ui::window<frmFinal>();
    waitForChart(chart);
    EXPECT_EQ(chart.tabSSTab1->currentIndex(), 2);
    auto &xray = resultPage<results::RadiologyResultsPage>(chart, 0);
    EXPECT_EQ(xray.grid()->Rows(), 3);
    chooseResultTab(chart, 3);
    EXPECT_EQ(resultPage<results::LaboratoryResultsPage>(chart, 3).mshflexLab->Rows(), 3);

    ASSERT_TRUE(choose(list, rowOf(list, "560102")));
    list.lblProcedures_Click(1);
    waitForChart(chart);
    EXPECT_EQ(chart.txtId->text(), "560102");
    // The chart window is reused for the other mother, so the page taken earlier is still the
    // right one and now holds her records.
    EXPECT_EQ(xray.grid()->TextMatrix(1, 1), "XR9");
    // The laboratory tab was the last one open; the command goes back to the X-ray tab.
    EXPECT_EQ(chart.tabSSTab2->currentIndex(), 0);
    chooseResultTab(chart, 3);
    EXPECT_EQ(resultPage<results::LaboratoryResultsPage>(chart, 3).mshflexLab->TextMatrix(1, 1), "")
        << "her own (empty) laboratory list";
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}

// A result time shows in the station's date and time form at every hour of
// the day, however the list reads it.
TEST_F(ResultTabsTest, TheLaboratoryListShowsEachResultTimeInTheStationsForm)
{
    const QDate day(2026, 3, 11);
    // These are the edges of the twelve-hour clock: 00:00:00 shows as 12:00:00 AM, 12:00:00 as
    // 12:00:00 PM and 13:07:30 as 01:07:30 PM.
    const QTime times[] = {{0, 0, 0}, {0, 5, 9}, {11, 59, 59}, {12, 0, 0}, {13, 7, 30}, {23, 59, 59}};
    int request = 0;
    for (const QTime &time : times) {
        const QString number = QStringLiteral("T%1").arg(request++);
        addLabResult("SEROLOGY", number, "HBSAG SCREENING", "HBsAg", "REACTIVE", "NONREACTIVE", QDateTime(day, time), number);
    }
    frmFinal &chart = openResults();
    chooseResultTab(chart, 3);
    const ui::FlexGrid &grid = *resultPage<results::LaboratoryResultsPage>(chart, 3).mshflexLab;
    // Counts from 0 again so that T0 to T5 meet the times they were stored with. Rows are found by
    // number, so the list's order does not matter here.
    request = 0;
    for (const QTime &time : times) {
        const int row = grid.findRow(1, QStringLiteral("T%1").arg(request++));
        ASSERT_GT(row, 0);
        EXPECT_EQ(grid.TextMatrix(row, 2), formats::formatDateTime(QDateTime(day, time))) << time.toString().toStdString();
    }
}

// A result list draws each cell once and copies it after: what it shows is
// the standard drawing, section colours and the chosen row included, when it
// is first shown and when a Refresh draws it again.
TEST_F(ResultTabsTest, TheLaboratoryListShowsTheStandardDrawingOfItsCells)
{
    frmFinal &chart = openResults();
    chooseResultTab(chart, 3);
    auto &lab = resultPage<results::LaboratoryResultsPage>(chart, 3);
    ui::FlexGrid &grid = *lab.mshflexLab;
    // Remembered so that it can be put back: setItemDelegate() does not take ownership, and the
    // grid must not be left pointing at the local standard delegate.
    QAbstractItemDelegate *const kept = grid.itemDelegate();
    ASSERT_NE(dynamic_cast<ui::KeptItemDelegate *>(kept), nullptr);
    QStyledItemDelegate standard;
    // Grabs the grid three times: the first may have to draw the cells, the second can copy what
    // was kept, and the third uses Qt's own delegate as the reference for both.
    const auto drawnBoth = [&](const char *moment) {
        SCOPED_TRACE(moment);
        const QImage made = grid.grab().toImage();
        const QImage copied = grid.grab().toImage();
        grid.setItemDelegate(&standard);
        const QImage drawn = grid.grab().toImage();
        grid.setItemDelegate(kept);
        EXPECT_TRUE(made == drawn);
        EXPECT_TRUE(copied == drawn);
    };
    ASSERT_TRUE(grid.cellBackColor(1, 3).isValid()) << "a coloured row";
    drawnBoth("first shown");
    grid.setRow(1);
    lab.mshflexLab_Click();
    drawnBoth("a row chosen");
    lab.cmdExitResultL[1]->click();   // Refresh
    drawnBoth("loaded again");
}

// A list holds its drawing while it loads: every tab's list, and the
// laboratory's tabular view, draws again once loaded, also after a load that
// failed half-way.
TEST_F(ResultTabsTest, ListsDrawAgainOnceLoaded)
{
    frmFinal &chart = openResults();
    for (int tab = 1; tab < 9; ++tab) {
        chart.tabSSTab2->setTabVisible(tab, true);
        chooseResultTab(chart, tab);
        EXPECT_TRUE(resultPage<results::ResultListPage>(chart, tab).grid()->updatesEnabled()) << "result tab " << tab;
    }
    auto &lab = resultPage<results::LaboratoryResultsPage>(chart, 3);
    EXPECT_TRUE(lab.mshflexLabTabular->updatesEnabled());

    // The load has already begun when this procedure fails, so drawing is being held and has to be
    // released on the failing path too.
    testsupport::ProcedureOverride failing("STATION..sp_Nurse_GetPatient_LabResult_NormalValues",
                                           [](db::Connection &, const QVariantList &) -> db::Recordset {
                                               throw db::DbError(QStringLiteral("The laboratory's server does not answer."));
                                           });
    lab.cmdExitResultL[1]->click();   // Refresh
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(lab.mshflexLab->updatesEnabled());
    EXPECT_TRUE(lab.mshflexLabTabular->updatesEnabled());
}

namespace {

// Counts the paint events of the widget it is installed on. The comparison adds 1 or 0, and
// returning false passes the event on, so the widget still draws itself.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

// A list loaded again with the same records keeps its columns as they were
// and is drawn once: its columns are not narrowed to their set-up widths and
// widened again on the way. A load that fails leaves the set-up widths.
TEST_F(ResultTabsTest, AListLoadedAgainKeepsItsWidthsAndIsDrawnOnce)
{
    frmFinal &chart = openResults();
    // Paint events reach only a widget that is shown, so this test needs the chart on the screen.
    chart.show();
    chooseResultTab(chart, 3);
    auto &lab = resultPage<results::LaboratoryResultsPage>(chart, 3);
    ui::FlexGrid &grid = *lab.mshflexLab;
    // Handling events can post new ones, such as a repaint after a column is resized; several
    // rounds let them settle before the counter is installed.
    for (int i = 0; i < 3; ++i)   // the first load drawn, its columns sized
        QCoreApplication::processEvents();
    auto widths = [&grid] {
        QVector<int> w;
        for (int c = 0; c < grid.Cols(); ++c)
            w << grid.ColWidth(c);
        return w;
    };
    const QVector<int> loaded = widths();
    // Widths are set up in twips, 15 to a pixel, and the 7 rounds to the nearest pixel: 2007 / 15
    // gives 133, so the loaded column must be wider than 133 pixels.
    EXPECT_GT(loaded.at(2), (2000 + 7) / 15) << "the date column is widened to its dates";

    PaintCounter counter;
    // An item view paints on its viewport, so the filter goes there and not on the grid. It is
    // installed after the first drawing so that it counts the Refresh alone.
    grid.viewport()->installEventFilter(&counter);
    lab.cmdExitResultL[1]->click();   // Refresh
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // One paint for the whole reload: emptying, filling and sizing the list must not each reach
    // the screen.
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(widths(), loaded);

    chart.tabSSTab2->setTabVisible(4, true);
    // Loads the heart list properly first, so that the Refresh below fails over a list that
    // already had its records.
    chooseResultTab(chart, 4);
    auto &heart = resultPage<results::HeartResultsPage>(chart, 4);
    testsupport::ProcedureOverride failing("STATION..Nurse_GetHrt", [](db::Connection &, const QVariantList &) -> db::Recordset {
        throw db::DbError(QStringLiteral("The heart station's server does not answer."));
    });
    heart.cmdExitResultE[1]->click();   // Refresh
    ASSERT_EQ(prompts->shown.size(), 1);
    const results::ResultList &list = heart.list();
    for (int c = 0; c < list.columns.size(); ++c) {
        // Entry c describes grid column c + 1, because grid column 0 has no entry. Columns with a
        // negative width are left out of the check.
        if (list.columns.at(c).widthTwips >= 0) {
            // Compared in whole pixels, because a width in twips need not survive the rounding:
            // 2000 twips are expected as (2000 + 7) / 15 = 133.
            EXPECT_EQ(heart.grid()->ColWidthTwips(c + 1) / 15, (list.columns.at(c).widthTwips + 7) / 15) << "column " << c + 1;
        }
    }
    chart.hide();
}
