// The laboratory tab's viewer commands and the graph of one examination.
#include "../ResultsFixture.h"

#include "platform/ui/FlexGrid.h"
#include "results/LaboratoryResultsPage.h"
#include "services/ProgramState.h"
#include "platform/report/ReportViewer.h"
#include "services/Reports.h"
#include "services/reportcalls/ReportCall.h"
#include "wider/Labresultviewer.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

using testsupport::ResultTabsTest;

namespace {

constexpr int labTab = 3;

class LaboratoryPrints : public ResultTabsTest {
protected:
    void SetUp() override
    {
        ResultTabsTest::SetUp();
        session().LabResultViewer = &viewer;
    }
    void TearDown() override
    {
        session().LabResultViewer = nullptr;
        ResultTabsTest::TearDown();
    }
    results::LaboratoryResultsPage &openLab()
    {
        frmFinal &chart = openResults();
        chooseResultTab(chart, labTab);
        return resultPage<results::LaboratoryResultsPage>(chart, labTab);
    }
    void closeViewerWhenShown()
    {
        testsupport::onNextModal([](QWidget *w) { w->close(); });
    }
    Labresultviewer viewer;
};

} // namespace

// Per exam: the current row's request, printed; per charge slip: the slip
// of the row clicked last, shown.
TEST_F(LaboratoryPrints, TheViewerGetsTheRowAndThePatient)
{
    auto &page = openLab();
    const int row = page.mshflexLab->findRow(1, "L1");
    ASSERT_GT(row, 0);
    page.mshflexLab->setRow(row);
    page.mshflexLab_Click();
    page.cmdLabView[0]->click();   // printed: no window of lines to close
    EXPECT_EQ(viewer.RequestNum, "L1");
    EXPECT_TRUE(viewer.AutoPrint);
    EXPECT_EQ(viewer.CSNumber, "C100");
    EXPECT_EQ(viewer.IDNumber, Admission);
    EXPECT_EQ(viewer.HospitalNumber, HospNum);
    EXPECT_EQ(viewer.StationID, "ER");
    EXPECT_EQ(viewer.UserID, "N001");
    EXPECT_EQ(viewer.sqlconnection, &conn());

    closeViewerWhenShown();
    page.cmdLabView[1]->click();
    EXPECT_EQ(viewer.RequestNum, "");
    EXPECT_FALSE(viewer.AutoPrint);
    EXPECT_EQ(viewer.CSNumber, "C100");
    EXPECT_TRUE(prompts->shown.isEmpty());
}

// A row with normal values offers its graph; a section title offers nothing.
TEST_F(LaboratoryPrints, ATabularRowOffersTheGraphOfItsExamination)
{
    addLabResult("HEMATOLOGY", "CBC", "COMPLETE BLOOD COUNT", "Hemoglobin", "110", "120 - 160", Released.addDays(1), "L3", "C101");
    auto &page = openLab();
    page.cmdTabular_Click();
    ui::FlexGrid &table = *page.mshflexLabTabular;
    int row = -1;
    for (int r = 1; r < table.Rows(); ++r)
        if (table.TextMatrix(r, 0).contains("Hemoglobin"))
            row = r;
    ASSERT_GT(row, 0);
    table.setRow(1);   // the section's title
    emit table.Click();
    EXPECT_TRUE(prompts->shown.isEmpty());

    table.setRow(row);
    prompts->answers = {prompts::Answer::No};
    emit table.Click();
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, "View Graph?");
    EXPECT_EQ(prompts->shown[0].title, "Confirmation");
    EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::None);
    EXPECT_TRUE(reports->calls.empty());

    emit table.Click();
    ASSERT_EQ(reports->calls.size(), 1u);
    EXPECT_EQ(reports->calls[0].fileName(), "LaboratoryResult_InTabularFormat_Graph.rpt");
    EXPECT_EQ(reports->calls[0].values, (QVariantList{Admission, "CBC"}));

    // The graph draws each result against the examination's highest.
    const QString text = ReportText("Reports/LaboratoryResult_InTabularFormat_Graph.rpt", {Admission, "CBC"});
    EXPECT_TRUE(text.contains("| 105  | " + QString(38, '#'))) << text.toStdString();
    EXPECT_TRUE(text.contains("| 110  | " + QString(40, '#'))) << text.toStdString();
}

// "View Result Per Exam" prints: the row's request opens as a report in a
// preview that prints as the nurse's right "16" allows, not in the viewer's
// window of lines; "Per ChargeSlip" still shows the lines.
TEST_F(LaboratoryPrints, ViewResultPerExamOpensTheResultInAPreviewTheNurseCanPrint)
{
    // The viewer's window of lines, closed whenever it shows.
    int linesShown = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget *w = QApplication::activeModalWidget(); w && w->objectName() == "LabResultViewerWindow") {
            ++linesShown;
            w->close();
        }
    });
    watch.start(10);
    for (const bool mayPrint : {true, false}) {
        SCOPED_TRACE(mayPrint ? "with right 16" : "without right 16");
        grantRights("N001", mayPrint ? "|10|16|" : "|10|");
        reports->calls.clear();
        auto &page = openLab();
        const int row = page.mshflexLab->findRow(1, "L1");
        ASSERT_GT(row, 0);
        page.mshflexLab->setRow(row);
        page.mshflexLab_Click();
        page.cmdLabView[0]->click();
        EXPECT_EQ(linesShown, 0) << "the result is printed, not shown in the viewer's window";

        ASSERT_EQ(reports->calls.size(), 1u);
        const reportcalls::ReportCall &call = reports->calls.front();
        EXPECT_EQ(call.fileName(), "LaboratoryResult.rpt");
        EXPECT_FALSE(call.printDirectly);
        EXPECT_FALSE(call.modal);
        EXPECT_EQ(call.values.mid(0, 3), (QVariantList{Admission, "L1", "C100"}));
        report::frmReportViewer *preview = lastReportViewer();
        ASSERT_NE(preview, nullptr) << "a preview opens";
        EXPECT_EQ(preview->CRViewer1->printEnabled(), mayPrint);
        const QString text = preview->CRViewer1->report()->toText();
        for (const char *line : {"LABORATORY RESULT", "Hemoglobin | 105", "Hematocrit | 0.32", "COMPLETE BLOOD COUNT"})
            EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "\n" << text.toStdString();
        preview->close();
    }
    // Per charge slip the viewer shows the slip's lines in its window.
    auto &page = openLab();
    page.cmdLabView[1]->click();
    EXPECT_EQ(linesShown, 1);
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}
