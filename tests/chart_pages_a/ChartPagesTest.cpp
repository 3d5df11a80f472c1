// The profile, notes and vital-signs pages inside the patient chart.
#include "chart/ChartFixture.h"

#include "chart/pages/notes/NurseNotesPage.h"
#include "chart/pages/profile/ChartHost.h"
#include "chart/pages/profile/ProfilePage.h"
#include "chart/pages/vitals/VitalSignsPage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

// Opens the chart window on one seeded in-patient and moves through its tabs, checking that pages
// and chart share their widgets and are loaded again together. SetUp registers the chart pages,
// replaces user validation and seeds a patient with one note and one finished vital-signs set.
// Each test then calls openChart and reaches the page it needs through pageAs.
class ChartPagesTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        chartpages::registerChartPages();
        // Writes N001 straight into the shared validation state, so a save is signed without a
        // dialog.
        chartpages::setUserValidationForTests([] { validation().ValidatedUserCode = QStringLiteral("N001"); });
        addPatient("530001", "LIMBAGA", "TERESA", "ABELLA", "530001");
        addAdmission("530101", "530001", "DR-01", 10, "530001");
        exec("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, ADMDiagnosis, ChiefComplaint) "
             "VALUES ('530101', 'G1P0 PU 39 WEEKS', 'LABOR PAINS')");
        exec("INSERT INTO STATION..tbNurseNotes (IDNum, TransDate, Dayshift, Notes, UserID) VALUES (?, ?, '6AM-2PM', 'First note', 'N001')",
             {"530101", now.addSecs(-3600)});
        exec("INSERT INTO STATION..tbNurseVitalSigns (IDNum, TransDate, BloodPressure, Temperature, UserID, Status) "
             "VALUES ('530101', ?, '120/80', '36.9', 'N001', 'DONE')", {now.addSecs(-1800)});
    }

    void TearDown() override
    {
        // An empty function takes the lambda out again, so that later tests do not inherit N001 as
        // their signer.
        chartpages::setUserValidationForTests({});
        ChartTest::TearDown();
    }

    // The shared patient state and setPatient must name the same admission. The tab is chosen only
    // after the wait, so that tests start from a loaded chart.
    frmFinal &openChart(int tab)
    {
        patient().HospNum = "530001";
        patient().IDNum = "530101";
        patient().PatientType = "I";
        frmFinal &chart = ui::window<frmFinal>();
        chart.setPatient("530001", "530101");
        waitForChart(chart);
        chart.setMainTab(tab);
        return chart;
    }
};

TEST_F(ChartPagesTest, TabsLoadTheirPagesForTheChartsPatient)
{
    frmFinal &chart = openChart(4);
    auto *notes = chart.pageAs<NurseNotesChartPage>(ChartSlot::NurseNotes);
    ASSERT_NE(notes, nullptr);
    // The count includes the heading row: one seeded note gives 2, and the note itself is in row
    // 1.
    EXPECT_EQ(notes->page->mshflexPrevNotes->Rows(), 2);
    EXPECT_EQ(notes->page->mshflexPrevNotes->TextMatrix(1, 2), "6AM-2PM");
    EXPECT_TRUE(notes->page->cmdSaveNotes[0]->isEnabled()) << "an in-patient chart may save notes";

    chart.setMainTab(3);
    auto *vitals = chart.pageAs<VitalSignsChartPage>(ChartSlot::VitalSigns);
    ASSERT_NE(vitals, nullptr);
    // Compares pointers: page and chart must hold the very same grid, so rows read through the
    // chart below are the ones the page shows.
    EXPECT_EQ(vitals->page->mshflexProcessed3, chart.mshflexProcessed[3]) << "the page shows the chart's list";
    EXPECT_EQ(chart.mshflexProcessed[3]->TextMatrix(1, 2), "120/80");
    EXPECT_TRUE(vitals->page->cmdPrintVitalSigns->isEnabled());

    chart.setMainTab(5);
    auto *profile = chart.pageAs<ProfileChartPage>(ChartSlot::Profile);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->page->txtADMDiagnosis, chart.txtADMDiagnosis);
    EXPECT_EQ(chart.txtADMDiagnosis->text(), "G1P0 PU 39 WEEKS");
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}

TEST_F(ChartPagesTest, ProfileSaveWritesTheChartsAdmittingTextsAndReloadsThePatient)
{
    frmFinal &chart = openChart(5);
    ProfilePage *page = chart.pageAs<ProfileChartPage>(ChartSlot::Profile)->page;
    page->cmdUpdate->click();
    // The spaces at both ends are deliberate: the stored text is expected without them.
    chart.txtADMDiagnosis->setText("  G1P0 PU 39 WEEKS, IN LABOR  ");
    page->chkAllergy[7]->click();
    page->cmdSaveprofile->click();

    EXPECT_EQ(prompts->texts(), QStringList{"Patient Profile Successfully Updated!"});
    EXPECT_EQ(scalar("SELECT ADMDiagnosis FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '530101'").toString(),
              "G1P0 PU 39 WEEKS, IN LABOR");
    // Box 7 is the only one ticked, so its code lands in the first allergy column.
    EXPECT_EQ(scalar("SELECT AllergyID1 FROM PATIENT_DATA..tbMasterAllergies WHERE Hospnum = '530001'").toString(), "M1");
    // The box was left holding the padded text, so finding it trimmed shows that it was filled
    // anew after the save.
    EXPECT_EQ(chart.txtADMDiagnosis->text(), "G1P0 PU 39 WEEKS, IN LABOR") << "the header was loaded again";
    EXPECT_TRUE(chart.txtADMDiagnosis->isReadOnly());
}

TEST_F(ChartPagesTest, ExitButtonsLeaveTheChartTheChartsWay)
{
    frmFinal &chart = openChart(4);
    // The answer has to be queued before the click, because the question is asked while the click
    // is handled. With No the chart must stay loaded.
    prompts->answers = {prompts::Answer::No};
    chart.pageAs<NurseNotesChartPage>(ChartSlot::NurseNotes)->page->cmdNotesExit->click();
    EXPECT_EQ(prompts->texts(), QStringList{"Do you want to close the current window?"});
    EXPECT_TRUE(ui::isLoaded<frmFinal>());
}
