// The demo hospital's operating rooms and today's bookings, through the page.

#include "chart/CurrentPatientChart.h"
#include "chart/pages/orschedule/ORSchedulePage.h"
#include "chart/pages/orschedule/Schedule.h"
#include "services/ProgramState.h"
#include "support/TestSupport.h"

#include <QCalendarWidget>

namespace {

class ORScheduleDemoTest : public testsupport::DemoStationTest {};

TEST_F(ORScheduleDemoTest, ShowsTheDemoRoomsAndTodaysBookings)
{
    CurrentPatientChart chart;
    ORSchedulePage page(chart);
    page.Form_Initialize();
    page.LoadORRooms();
    page.ResetScheduleRequest();
    EXPECT_EQ(page.Schedule1->rooms(), (QStringList{"OR 1", "OR 2", "DR OPERATING ROOM"}));
    EXPECT_EQ(page.Schedule1->dayStart(), QTime(6, 0));
    EXPECT_EQ(page.Schedule1->dayLength(), 16);
    EXPECT_EQ(page.Schedule1->scheduleIncrement(), 30);

    QStringList today;
    for (const Scheduler::Appointment &a : page.Schedule1->appointments())
        today << a.room + " " + a.start.time().toString("HH:mm");
    EXPECT_EQ(today, (QStringList{"OR 1 09:00", "OR 2 13:00"}));

    // Tomorrow holds the station's request, not yet in a room.
    const QDate tomorrow = page.MonthView1->selectedDate().addDays(1);
    if (tomorrow.month() == page.MonthView1->selectedDate().month()) {
        page.MonthView1->setSelectedDate(tomorrow);
        page.LoadORSchedule();
        ASSERT_EQ(page.Schedule1->appointments().size(), 1);
        EXPECT_TRUE(page.Schedule1->appointments().at(0).text.contains("ESPINOSA, KRISTINE"));
        EXPECT_EQ(page.Schedule1->appointments().at(0).room, QString());
    }
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}

} // namespace
