// The neurology and pulmonary "View": which report, with which values.
#include "../ResultsFixture.h"

#include "platform/ui/FlexGrid.h"
#include "results/NeurologyResultsPage.h"
#include "results/PulmonaryResultsPage.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/Reports.h"

#include <QPushButton>

using testsupport::ResultTabsTest;

namespace {

// Checks which report file, title and values the neurology and pulmonary pages hand over when a
// result is viewed. Each test first changes the stored rows, then opens the chart, picks a tab and
// a grid row, and triggers the print. The outcome is read from the recorded report calls and
// prompts. Neurology runs once per section code, while the pulmonary tests depend on a setup row
// that must exist before the chart opens.
constexpr int pulmonaryTab = 7;
constexpr int neurologyTab = 8;

struct NeuroCase {
    const char *section;
    const char *report;
};

// GoogleTest calls this to show the parameter in its output. The quotes keep the blank-padded and
// empty sections readable.
void PrintTo(const NeuroCase &c, std::ostream *os) { *os << '"' << c.section << '"'; }

class NeurologyView : public ResultTabsTest, public ::testing::WithParamInterface<NeuroCase> {};

class PulmonaryView : public ResultTabsTest {
protected:
    // The setup row is stored before the chart opens, because the list is loaded with or without
    // printing. Passing false only skips the insert and does not remove a row stored earlier, so a
    // test that needs both states must ask for false first.
    results::PulmonaryResultsPage &openPulmonary(bool printing)
    {
        if (printing)
            exec("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('EnablePulmoResultPrint', '1', '1')");
        frmFinal &chart = openResults();
        chooseResultTab(chart, pulmonaryTab);
        auto &page = resultPage<results::PulmonaryResultsPage>(chart, pulmonaryTab);
        page.grid()->setRow(1);
        return page;
    }
};

} // namespace

TEST_P(NeurologyView, TheSectionChoosesTheReport)
{
    const NeuroCase &c = GetParam();
    // The file number is stored with blanks around it, while the report is expected to get plain
    // "F-1".
    exec("UPDATE STATION..tbDepartmentResult SET SectionID = ?, FileNumber = ' F-1 ' WHERE RequestNum = 'NE1'",
         {QString::fromLatin1(c.section)});
    exec("INSERT INTO STATION..tbNENCVData (FileNumber, LineNum, Nerve, Site, Latency, Amplitude, Velocity) "
         "VALUES ('F-1', 1, 'Median (R)', 'Wrist', '3.4', '9.8 mV', '56')");
    frmFinal &chart = openResults();
    chooseResultTab(chart, neurologyTab);
    auto &page = resultPage<results::NeurologyResultsPage>(chart, neurologyTab);
    EXPECT_FALSE(page.cmdNeuro[1]->isEnabled()) << "View waits for a result to be clicked";
    page.grid()->setRow(1);
    // Moving the row alone does not run the click handler. It is called here because click() on a
    // disabled button does nothing.
    page.mshflexNeuro_Click();
    page.cmdNeuro[1]->click();

    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    ASSERT_EQ(reports->calls.size(), 1u);
    const auto &call = reports->calls.front();
    EXPECT_EQ(call.fileName(), QString::fromLatin1(c.report));
    EXPECT_EQ(call.title, "Neurology Results Viewing");
    EXPECT_EQ(call.values, QVariantList{"F-1"});
    // Only this report carries subreports. They are checked by position, and each takes the
    // hospital number besides the file number.
    if (call.fileName() == "EMG-NCVReport.Rpt") {
        ASSERT_EQ(call.subreports.size(), 2);
        EXPECT_EQ(call.subreports[0].name, "NCVDataReport");
        EXPECT_EQ(call.subreports[1].name, "EMGDataReport");
        for (const auto &sub : call.subreports)
            EXPECT_EQ(sub.values, (QVariantList{"F-1", HospNum}));
    } else {
        EXPECT_TRUE(call.subreports.isEmpty());
    }
    EXPECT_TRUE(page.cmdNeuro[1]->isEnabled());
}

// " A " still selects the EEG report, so blanks are ignored, but "a" does not, so case counts. The
// other sections, even an empty one, fall to the EMG-NCV report.
INSTANTIATE_TEST_SUITE_P(Sections, NeurologyView,
                         ::testing::Values(NeuroCase{"A", "EEGReport.Rpt"}, NeuroCase{" A ", "EEGReport.Rpt"},
                                           NeuroCase{"a", "EMG-NCVReport.Rpt"}, NeuroCase{"EMG", "EMG-NCVReport.Rpt"},
                                           NeuroCase{"", "EMG-NCVReport.Rpt"}));

// A blood-gas result prints on the ABG form with its values.
TEST_F(PulmonaryView, ABloodGasResultPrintsItsForm)
{
    exec("INSERT INTO STATION..tbHSResultFinding (RequestNum, LineNum, Finding, Value, NormalValue) VALUES ('PF1', 1, 'pH', '7.44', '7.35 - 7.45')");
    auto &page = openPulmonary(true);
    // Set after the page is open, so the address must be read at the click. Its outer blanks are
    // gone in the third value.
    settings().HospitalAddress = " 1 Rizal St. ";
    page.cmdPulmo_Click(2);
    ASSERT_EQ(reports->calls.size(), 1u);
    const auto &call = reports->calls.front();
    EXPECT_EQ(call.fileName(), "ABGResult.Rpt");
    EXPECT_EQ(call.title, "ABG RESULT");
    EXPECT_EQ(call.values, (QVariantList{"PF1", HospNum, "1 Rizal St."}));
    const QString text = ReportText("Reports/ABGResult.Rpt", call.values);
    EXPECT_TRUE(text.contains("pH | 7.44 | 7.35 - 7.45")) << text.toStdString();
    EXPECT_TRUE(text.contains("Compensated respiratory alkalosis.")) << text.toStdString();
}

// Another form, or a list loaded without pulmonary printing: nothing.
TEST_F(PulmonaryView, OtherFormsPrintNothing)
{
    auto &withoutFlag = openPulmonary(false);
    withoutFlag.cmdPulmo_Click(2);
    EXPECT_TRUE(reports->calls.empty());

    // Printing is switched on for the second page, so only the changed form type can keep this
    // click silent.
    exec("UPDATE STATION..tbDepartmentResult SET FormType = ' A' WHERE RequestNum = 'PF1'");
    auto &page = openPulmonary(true);
    page.cmdPulmo_Click(2);
    EXPECT_TRUE(reports->calls.empty());
    EXPECT_TRUE(prompts->shown.isEmpty());
}
