// The schedule page inside the patient chart: loaded with the patient and on
// the tab's selection, saved for the chart's patient, and its Exit leaves the
// chart the chart's way.

#include "support/chart/ChartFixtures.h"

#include "chart/pages/orschedule/ORSchedulePage.h"
#include "chart/pages/orschedule/Schedule.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

class ORScheduleChartTest : public testsupport::PatientChartTest {
protected:
    void SetUp() override
    {
        PatientChartTest::SetUp();
        registerScheduleOperationPage(chartExtensions());
        validations->always("N001");
        addPatient("750001", "DELA CRUZ", "MARIA", "LOPEZ", "750001");
        addAdmission("750101", "750001", "DR-01", 10, "750001");
        exec("INSERT INTO SCHEDULE..tbORRoom (RoomName, Status, SortOrder) VALUES ('OR 1', 'Y', 1), ('OR 2', 'Y', 2)");
        exec("INSERT INTO SCHEDULE..tbORSchedule (RoomName, StartTime, Length, Description, CategoryName, Status) "
             "VALUES ('OR 2', ?, 60, 'TODAY''S CASE', 'GENERAL', 'B')",
             {QDateTime(now.date(), QTime(0, 0))});
    }
};

TEST_F(ORScheduleChartTest, ThePatientsLoadAndTheTabFillThePage)
{
    frmFinal &chart = openChartOnTab("750001", "750101", 0);
    auto *page = chart.pageAs<ORSchedulePage>(ChartSlot::ScheduleOperation);
    ASSERT_NE(page, nullptr);
    // Loading the patient configured the scheduler and loaded the day.
    EXPECT_EQ(page->Schedule1->rooms(), (QStringList{"OR 1", "OR 2"}));
    ASSERT_EQ(page->Schedule1->appointments().size(), 1);
    EXPECT_EQ(page->Schedule1->appointments().at(0).text, "TODAY'S CASE");
    EXPECT_EQ(page->MonthView1->selectedDate(), now.date());

    exec("INSERT INTO SCHEDULE..tbORRoom (RoomName, Status, SortOrder) VALUES ('OR 3', NULL, 3)");
    page->txtOperation[0]->setText("OR001");
    chart.setMainTab(7);
    EXPECT_EQ(chart.tabSSTab1->currentIndex(), 7);
    EXPECT_EQ(page->Schedule1->rooms(), (QStringList{"OR 1", "OR 2", "OR 3"})) << "read again on every selection";
    EXPECT_TRUE(page->txtOperation[0]->text().isEmpty()) << "the request form is reset";
    // The typed operation is asked about before the reset drops it (Yes).
    EXPECT_EQ(prompts->texts(), QStringList{"There are entries in this window that were not saved. Discard them?"});
}

TEST_F(ORScheduleChartTest, RequestsAreForTheChartsPatientAndExitLeavesTheChart)
{
    frmFinal &chart = openChartOnTab("750001", "750101", 7);
    ORSchedulePage *page = chart.pageAs<ORSchedulePage>(ChartSlot::ScheduleOperation);
    page->dtpSchedule[0]->setDate(now.date().addDays(1));
    page->cboStartTime->setEditText("9:00:00 AM");
    page->txtOperation[0]->setText("OR001");
    page->txtOperation[1]->setText("LOW TRANSVERSE CAESAREAN SECTION");
    page->txtSurgeon[0]->setText("D1");
    page->txtSurgeon[1]->setText("MENDOZA, LOURDES");
    page->cmdSaveSchedule[0]->click();
    EXPECT_EQ(prompts->texts(), QStringList{"Schedule Data Successfully Saved!"});
    EXPECT_EQ(scalar("SELECT CONCAT(HospNum, '|', Description) FROM SCHEDULE..tbORSchedule WHERE IDNum = '750101'").toString(),
              "750001|Patient Name :" + chart.txtPatient->text()
                  + " Procedure :LOW TRANSVERSE CAESAREAN SECTION Surgeon:MENDOZA, LOURDES Anesthesiologist : ");

    prompts->clear();
    prompts->answers = {prompts::Answer::No};
    page->cmdSaveSchedule[1]->click();
    EXPECT_EQ(prompts->texts(), QStringList{"Do you want to close the current window?"});
    EXPECT_TRUE(ui::isLoaded<frmFinal>());
}
