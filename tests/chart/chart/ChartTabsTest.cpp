// The profile, notes and vital-signs pages inside the patient chart.
#include "support/chart/ChartFixtures.h"

#include "chart/pages/notes/NurseNotesPage.h"
#include "chart/pages/profile/ProfilePage.h"
#include "chart/pages/vitals/VitalSignsPage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

// Each case starts from one patient, 530001, with admission 530101 in DR-01. She has one history
// row, one note and one done set of vital signs, and the row numbers and texts the cases expect
// rest on exactly these rows.
class ChartTabsTest : public testsupport::PatientChartTest {
protected:
    void SetUp() override
    {
        PatientChartTest::SetUp();
        // The three pages are registered before a case opens the chart, since every case asks the
        // chart for one of them with pageAs.
        registerVitalSignsPage(chartExtensions());
        registerNurseNotesPage(chartExtensions());
        registerProfilePage(chartExtensions());
        validations->always("N001");
        addPatient("530001", "LIMBAGA", "TERESA", "ABELLA", "530001");
        addAdmission("530101", "530001", "DR-01", 10, "530001");
        exec("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, ADMDiagnosis, ChiefComplaint) "
             "VALUES ('530101', 'G1P0 PU 39 WEEKS', 'LABOR PAINS')");
        // Times are bound relative to the fixture's now: the note lies an hour back, the vital
        // signs half an hour.
        exec("INSERT INTO STATION..tbNurseNotes (IDNum, TransDate, Dayshift, Notes, UserID) VALUES (?, ?, '6AM-2PM', 'First note', 'N001')",
             {"530101", now.addSecs(-3600)});
        exec("INSERT INTO STATION..tbNurseVitalSigns (IDNum, TransDate, BloodPressure, Temperature, UserID, Status) "
             "VALUES ('530101', ?, '120/80', '36.9', 'N001', 'DONE')", {now.addSecs(-1800)});
    }
};

TEST_F(ChartTabsTest, TabsLoadTheirPagesForTheChartsPatient)
{
    frmFinal &chart = openChartOnTab("530001", "530101", 4);
    auto *notes = chart.pageAs<NurseNotesPage>(ChartSlot::NurseNotes);
    ASSERT_NE(notes, nullptr);
    // Row 0 is the heading, so the single note makes two rows and stands in row 1.
    EXPECT_EQ(notes->mshflexPrevNotes->Rows(), 2);
    EXPECT_EQ(notes->mshflexPrevNotes->TextMatrix(1, 2), "6AM-2PM");
    EXPECT_TRUE(notes->cmdSaveNotes[0]->isEnabled()) << "an in-patient chart may save notes";

    chart.setMainTab(3);
    auto *vitals = chart.pageAs<VitalSignsPage>(ChartSlot::VitalSigns);
    ASSERT_NE(vitals, nullptr);
    // This compares pointers: the page's grid and the chart's list 3 must be one widget, which is
    // why the next check can read the reading through the chart.
    EXPECT_EQ(vitals->mshflexProcessed3, chart.requestList(3)) << "the page shows the chart's list";
    EXPECT_EQ(chart.requestList(3)->TextMatrix(1, 2), "120/80");
    EXPECT_TRUE(vitals->cmdPrintVitalSigns->isEnabled());

    chart.setMainTab(5);
    auto *profile = chart.pageAs<ProfilePage>(ChartSlot::Profile);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->txtADMDiagnosis, chart.txtADMDiagnosis);
    EXPECT_EQ(chart.txtADMDiagnosis->text(), "G1P0 PU 39 WEEKS");
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}

TEST_F(ChartTabsTest, ProfileSaveWritesTheChartsAdmittingTextsAndReloadsThePatient)
{
    frmFinal &chart = openChartOnTab("530001", "530101", 5);
    ProfilePage *page = chart.pageAs<ProfilePage>(ChartSlot::Profile);
    page->cmdUpdate->click();
    // The blanks at both ends are typed on purpose: the stored text and the reloaded box are both
    // expected without them.
    chart.txtADMDiagnosis->setText("  G1P0 PU 39 WEEKS, IN LABOR  ");
    page->chkAllergy[7]->click();
    page->cmdSaveprofile->click();

    EXPECT_EQ(prompts->texts(), QStringList{"Patient Profile Successfully Updated!"});
    EXPECT_EQ(scalar("SELECT ADMDiagnosis FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '530101'").toString(),
              "G1P0 PU 39 WEEKS, IN LABOR");
    // One box was ticked, so its code stands in the first allergy column. Allergies are kept by
    // hospital number, while the diagnosis above is kept by admission number.
    EXPECT_EQ(scalar("SELECT AllergyID1 FROM PATIENT_DATA..tbMasterAllergies WHERE Hospnum = '530001'").toString(), "M1");
    EXPECT_EQ(chart.txtADMDiagnosis->text(), "G1P0 PU 39 WEEKS, IN LABOR") << "the header was loaded again";
    EXPECT_TRUE(chart.txtADMDiagnosis->isReadOnly());
}

TEST_F(ChartTabsTest, ExitButtonsLeaveTheChartTheChartsWay)
{
    frmFinal &chart = openChartOnTab("530001", "530101", 4);
    // The answer is queued first, because the question comes up while click() is still running. No
    // must leave the chart loaded.
    prompts->answers = {prompts::Answer::No};
    chart.pageAs<NurseNotesPage>(ChartSlot::NurseNotes)->cmdNotesExit->click();
    EXPECT_EQ(prompts->texts(), QStringList{"Do you want to close the current window?"});
    EXPECT_TRUE(ui::isLoaded<frmFinal>());
}
