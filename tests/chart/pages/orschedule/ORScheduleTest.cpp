// The operating-room schedule page on its own: the day it loads from the
// schedule database, the calendar's month rule, a booking's details, the
// refusals of a request, the arguments of the save procedure, the schedule
// database's clock, a failed save, and the lookups of the three boxes.

#include "chart/pages/orschedule/ORSchedulePage.h"
#include "chart/pages/orschedule/Schedule.h"
#include "platform/db/Connection.h"
#include "services/ProgramState.h"
#include "support/chart/ChartFixtures.h"
#include "wider/clsCodeSearch.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const QString IDNum = QStringLiteral("750101");
const QString HospNum = QStringLiteral("750001");
const QString PatientName = QStringLiteral("DELA CRUZ, MARIA LOPEZ");
const QDate Today(2024, 5, 12);
const QDateTime ServerNow(Today, QTime(8, 20, 15));

const QString TransactionDate = QStringLiteral("SCHEDULE..sp_Get_TransactionDate");
const QString SaveRequest = QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule");
const QString GetSchedule = QStringLiteral("SCHEDULE..sp_Get_ORSCHEDULE");

class ORScheduleTest : public testsupport::StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        conn().setFixedServerTime(ServerNow);
        exec("INSERT INTO SCHEDULE..tbORRoom (RoomName, Status, SortOrder) VALUES "
             "('OR 2', NULL, 2), ('OR 1', 'Y', 1), ('OR 9', 'N', 3)");
        exec("INSERT INTO SCHEDULE..tbORApplication (StartTime, DayLength, ScheduleIncrement) "
             "VALUES ('1900-01-01 07:00:00', 12, 15)");
        exec("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
             "('D1', ' MENDOZA ', 'LOURDES ', 'AQUINO'), ('D2', 'TAN', 'RICARDO', 'LIM')");
        exec("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue) VALUES "
             "('OR001', 'OR', 'LOW TRANSVERSE CAESAREAN SECTION'), ('DR001', 'DR', 'NORMAL SPONTANEOUS DELIVERY')");
        booking("OR 1", Today, QTime(9, 0), 90, "CS OF SANTOS", "OBSTETRICS", "B");
        booking(QVariant(), Today, QTime(14, 0), 60, "REQUEST OF REYES", "REQUEST", "R");
        booking("OR 2", Today, QTime(11, 0), 60, "CANCELLED ONE", "GENERAL", "C");
        booking("OR 2", Today.addDays(1), QTime(10, 0), 45, "TOMORROW'S", "GENERAL", "B");

        validations->always(QStringLiteral("N001"));
        chart.shown.txtId = IDNum;
        chart.shown.txtPno = HospNum;
        chart.shown.txtPatient = PatientName;
        page = std::make_unique<ORSchedulePage>(chart);
        page->Form_Initialize();
        page->LoadORRooms();
        page->ResetScheduleRequest();
    }

    void TearDown() override
    {
        page.reset();
        for (const QString &name : {TransactionDate, SaveRequest, GetSchedule})
            db::Connection::registerNativeProcedure(name, nullptr);
        session().CodeSearch = nullptr;
        StationTest::TearDown();
    }

public:   // the refusal cases arrange the fixture through a reference
    void refuseValidation() { validations->always(QString()); }
    void exec(const QString &sql, const QVariantList &params = {}) { conn().execute(sql, params); }

    void booking(const QVariant &room, const QDate &day, const QTime &start, int length, const QString &text,
                 const QString &category, const QString &status)
    {
        exec("INSERT INTO SCHEDULE..tbORSchedule (RoomName, StartTime, Length, Description, CategoryName, Status) "
             "VALUES (?, ?, ?, ?, ?, ?)",
             {room, QDateTime(day, start), length, text, category, status});
    }

    // The schedule database's clock, apart from the server's GETDATE.
    void scheduleClock(const QDateTime &time)
    {
        db::Connection::registerNativeProcedure(TransactionDate, [time](db::Connection &, const QVariantList &) {
            return db::Recordset({QStringLiteral("Tdate")}, {{time}});
        });
    }

    // The whole request; a null start time keeps what the box shows.
    void fillRequest(const QString &startTime, const QDate &day = Today)
    {
        page->dtpSchedule[0]->setDate(day);
        if (!startTime.isNull())
            page->cboStartTime->setEditText(startTime);
        page->txtOperation[0]->setText("OR001");
        page->txtOperation[1]->setText("LOW TRANSVERSE CAESAREAN SECTION");
        page->txtSurgeon[0]->setText("D1");
        page->txtSurgeon[1]->setText("MENDOZA, LOURDES");
        page->txtAnesthesiologist[0]->setText("D2");
        page->txtAnesthesiologist[1]->setText("TAN, RICARDO");
        page->txtScheduleRemarks->setPlainText("NPO");
    }

    int requests() { return count("SCHEDULE..tbORSchedule WHERE IDNum = ?", {IDNum}); }

    QStringList appointmentTexts() const
    {
        QStringList texts;
        for (const Scheduler::Appointment &a : page->Schedule1->appointments())
            texts << a.text;
        return texts;
    }

    testsupport::FakeChart chart;
    std::unique_ptr<ORSchedulePage> page;
};

TEST_F(ORScheduleTest, LoadsTheActiveRoomsTheDaySettingsAndTheCalendarsDay)
{
    Scheduler::Schedule &schedule = *page->Schedule1;
    EXPECT_EQ(schedule.rooms(), (QStringList{"OR 1", "OR 2"})) << "active rooms in their order";
    EXPECT_EQ(schedule.dayStart(), QTime(7, 0));
    EXPECT_EQ(schedule.dayLength(), 12);
    EXPECT_EQ(schedule.scheduleIncrement(), 15);
    EXPECT_EQ(schedule.grid()->rowCount(), 48);

    // Today's bookings, cancelled ones and other days left out.
    ASSERT_EQ(appointmentTexts(), (QStringList{"CS OF SANTOS", "REQUEST OF REYES"}));
    const Scheduler::Appointment &cs = schedule.appointments().at(0);
    EXPECT_EQ(cs.room, "OR 1");
    EXPECT_EQ(cs.day, Today);
    EXPECT_EQ(cs.start, QDateTime(Today, QTime(9, 0)));
    EXPECT_EQ(cs.length, 90);
    EXPECT_EQ(cs.category, "OBSTETRICS");
    EXPECT_EQ(schedule.appointments().at(1).room, QString()) << "a request without a room";
    EXPECT_EQ(schedule.grid()->horizontalHeaderItem(2)->text(), "(No room)");
    // The booking covers 09:00 to 10:30: six rows of 15 minutes.
    const int column = schedule.columnOf("OR 1");
    EXPECT_TRUE(schedule.grid()->item(schedule.rowOf(QTime(9, 0)), column)->text().contains("CS OF SANTOS"));
    EXPECT_NE(schedule.grid()->item(schedule.rowOf(QTime(10, 15)), column), nullptr);
    EXPECT_EQ(schedule.grid()->item(schedule.rowOf(QTime(10, 30)), column), nullptr);

    // The request form after the reset.
    EXPECT_EQ(page->dtpSchedule[0]->date(), Today);
    EXPECT_EQ(page->dtpSchedule[0]->minimumDate(), Today);
    EXPECT_EQ(page->dtpSchedule[0]->maximumDate(), Today.addDays(6));
    EXPECT_EQ(page->cboStartTime->currentText(), "8:00:00 AM");
    EXPECT_EQ(page->cboStartTime->count(), 23);
    EXPECT_EQ(page->cboStartTime->itemText(0), "1:00:00 AM");
    EXPECT_EQ(page->cboStartTime->itemText(11), "12:00:00 PM");
    EXPECT_EQ(page->cboStartTime->itemText(22), "11:00:00 PM");
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(ORScheduleTest, ResetAfterMidnightShowsTheMidnightHourAndEmptiesTheForm)
{
    fillRequest("3:00:00 PM");
    session().ServerDate = QDateTime(Today, QTime(0, 30));
    page->ResetScheduleRequest();
    EXPECT_EQ(page->cboStartTime->currentText(), "12:00:00 AM");
    EXPECT_EQ(page->cboStartTime->findText("12:00:00 AM"), -1) << "not among the list's hours";
    for (QLineEdit *box : {page->txtOperation[0], page->txtOperation[1], page->txtSurgeon[0], page->txtSurgeon[1],
                           page->txtAnesthesiologist[0], page->txtAnesthesiologist[1]})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_TRUE(page->txtScheduleRemarks->toPlainText().isEmpty());
}

TEST_F(ORScheduleTest, UnplaceableBookingsAndAnEmptySettingsRowLeaveTheRestAsItWas)
{
    db::Connection::registerNativeProcedure(GetSchedule, [](db::Connection &, const QVariantList &) {
        const QDateTime nine(Today, QTime(9, 0));
        return db::Recordset({"RoomName", "StartTime", "Length", "Description", "CategoryName"},
                             {{"OR 1", nine, 30, QVariant(), "X"},
                              {"OR 1", QVariant(), 30, "NO START", "X"},
                              {QVariant(), nine, 45, "PLACED", QVariant()},
                              {"OR 2", nine, QVariant(), "NO LENGTH", "X"}});
    });
    exec("DELETE FROM SCHEDULE..tbORApplication");
    page->LoadORRooms();
    page->LoadORSchedule();
    EXPECT_EQ(appointmentTexts(), QStringList{"PLACED"});
    EXPECT_EQ(page->Schedule1->appointments().at(0).room, QString());
    EXPECT_EQ(page->Schedule1->appointments().at(0).category, QString());
    EXPECT_EQ(page->Schedule1->dayStart(), QTime(7, 0)) << "the day settings stay as they were";
    EXPECT_EQ(page->Schedule1->scheduleIncrement(), 15);
}

TEST_F(ORScheduleTest, ABookingShowsItsDetailsAnEmptyCellDoesNot)
{
    Scheduler::Schedule &schedule = *page->Schedule1;
    EXPECT_FALSE(page->pictSchedule->isVisibleTo(page.get()));
    schedule.clickCell(schedule.rowOf(QTime(9, 45)), schedule.columnOf("OR 1"));
    EXPECT_TRUE(page->pictSchedule->isVisibleTo(page.get()));
    EXPECT_EQ(page->txtScheduleRoom[2]->text(), "OR 1");
    EXPECT_EQ(page->txtDuration[5]->text(), "05/12/2024");
    EXPECT_EQ(page->txtDuration[2]->text(), "05/12/2024 09:00:00 AM");
    EXPECT_EQ(page->txtDuration[3]->text(), "90");
    EXPECT_EQ(page->txtDuration[4]->text(), "CS OF SANTOS");

    page->cmdSaveSchedule[2]->click();
    EXPECT_FALSE(page->pictSchedule->isVisibleTo(page.get()));
    schedule.clickCell(schedule.rowOf(QTime(7, 0)), schedule.columnOf("OR 2"));
    EXPECT_FALSE(page->pictSchedule->isVisibleTo(page.get())) << "an empty booking opens nothing";
    EXPECT_EQ(page->txtDuration[4]->text(), "CS OF SANTOS");

    page->cmdSaveSchedule[1]->click();
    EXPECT_EQ(chart.exits, 1) << "Exit leaves the chart";
}

TEST_F(ORScheduleTest, TheCalendarShowsOnlyTheServersMonth)
{
    struct Case {
        QDate server;
        QDate clicked;
        QString message;   // empty: the day is loaded
    };
    const Case cases[] = {
        {QDate(2024, 12, 31), QDate(2025, 1, 2), "Can't view next month's schedule."},
        {QDate(2025, 1, 1), QDate(2024, 12, 31), "Can't view last month's schedule."},
        {Today, QDate(2023, 5, 12), "Can't view last month's schedule."},
        {Today, QDate(2024, 6, 1), "Can't view next month's schedule."},
        {Today, Today.addDays(1), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clicked.toString(Qt::ISODate).toStdString());
        session().ServerDate = QDateTime(c.server, QTime(8, 20, 15));
        page->Form_Initialize();
        page->ResetScheduleRequest();
        const QStringList shownBefore = appointmentTexts();
        prompts->clear();

        page->MonthView1->setSelectedDate(c.clicked);
        emit page->MonthView1->clicked(c.clicked);

        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts->shown.isEmpty());
            EXPECT_EQ(page->MonthView1->selectedDate(), c.clicked);
            EXPECT_EQ(appointmentTexts(), QStringList{"TOMORROW'S"}) << "the clicked day is loaded";
            EXPECT_EQ(page->dtpSchedule[0]->date(), c.server) << "the request date stays within the week";
        } else {
            ASSERT_EQ(prompts->shown.size(), 1);
            EXPECT_EQ(prompts->shown[0].text, c.message);
            EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::Information);
            EXPECT_EQ(prompts->shown[0].title, "Notification");
            EXPECT_EQ(page->MonthView1->selectedDate(), c.server) << "the calendar goes back";
            EXPECT_EQ(appointmentTexts(), shownBefore) << "the scheduler keeps its day";
        }
    }
}

TEST_F(ORScheduleTest, RefusalsStopBeforeAnythingIsWritten)
{
    using Arrange = std::function<void(ORScheduleTest &)>;
    struct Case {
        const char *name;
        Arrange arrange;
        QString message;   // empty: ends silently
        prompts::Icon icon;
        QString title;
        int validations;
    };
    const QString incomplete = "Can't Save Incomplete Data! Please enter procedure and assigned surgeon.";
    const Case cases[] = {
        {"cleared by the operating room",
         [](ORScheduleTest &t) {
             t.exec("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate) "
                    "VALUES (?, 'OR', '2024-05-11 10:00:00')", {IDNum});
             t.page->txtOperation[0]->clear();
         },
         "Patient is already cleared. OR schedule may not proceed.", prompts::Icon::Critical, "Notification!", 0},
        {"cleared by another department only",
         [](ORScheduleTest &t) {
             t.exec("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate) "
                    "VALUES (?, 'LB', '2024-05-11 10:00:00')", {IDNum});
             t.page->txtOperation[0]->clear();
         },
         incomplete, prompts::Icon::None, QString(), 0},
        {"no procedure", [](ORScheduleTest &t) { t.page->txtOperation[0]->clear(); }, incomplete,
         prompts::Icon::None, QString(), 0},
        {"no surgeon", [](ORScheduleTest &t) { t.page->txtSurgeon[0]->clear(); }, incomplete, prompts::Icon::None,
         QString(), 0},
        {"blank surgeon code", [](ORScheduleTest &t) { t.page->txtSurgeon[0]->setText("  "); }, incomplete,
         prompts::Icon::None, QString(), 0},
        {"start equal to the schedule clock",
         [](ORScheduleTest &t) {
             t.scheduleClock(QDateTime(Today, QTime(10, 0, 0, 700)));
             t.page->cboStartTime->setEditText("10:00:00 AM");
         },
         "Invalid Time of Operation", prompts::Icon::Critical, "Notification", 0},
        {"start before the schedule clock",
         [](ORScheduleTest &t) { t.page->cboStartTime->setEditText("7:00:00 AM"); }, "Invalid Time of Operation",
         prompts::Icon::Critical, "Notification", 0},
        {"default start of the reset",
         [](ORScheduleTest &t) {
             session().ServerDate = ServerNow;
             t.page->ResetScheduleRequest();
             t.fillRequest(QString());
         },
         "Invalid Time of Operation", prompts::Icon::Critical, "Notification", 0},
        {"start time that is no time", [](ORScheduleTest &t) { t.page->cboStartTime->setEditText("NOON"); },
         "Invalid Time of Operation", prompts::Icon::Critical, "Notification", 0},
        {"validation cancelled", [](ORScheduleTest &t) { t.refuseValidation(); }, QString(), prompts::Icon::None,
         QString(), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM STATION..tbNurseDepartmentClearance");
        db::Connection::registerNativeProcedure(TransactionDate, nullptr);
        validations->always("N001");
        validations->asked = 0;
        fillRequest("10:00:00 AM");
        c.arrange(*this);
        prompts->clear();

        page->cmdSaveSchedule[0]->click();

        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
        } else {
            ASSERT_EQ(prompts->shown.size(), 1) << prompts->last().toStdString();
            EXPECT_EQ(prompts->shown[0].text, c.message);
            EXPECT_EQ(prompts->shown[0].icon, c.icon);
            EXPECT_EQ(prompts->shown[0].title, c.title);
        }
        EXPECT_EQ(validations->asked, c.validations);
        EXPECT_EQ(requests(), 0);
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(page->txtSurgeon[1]->text(), "MENDOZA, LOURDES") << "the form keeps the request";
    }
}

TEST_F(ORScheduleTest, SaveSendsTheRequestsArgumentsInOrder)
{
    QVariantList sent;
    db::Connection::registerNativeProcedure(SaveRequest, [&sent](db::Connection &, const QVariantList &args) {
        sent = args;
        return db::Recordset();
    });
    validations->always("N002");   // the user who validates, not the one logged in
    fillRequest("10:00:00 AM", Today.addDays(2));
    page->txtAnesthesiologist[0]->clear();
    page->txtAnesthesiologist[1]->clear();
    page->txtScheduleRemarks->setPlainText("PATIENT'S CONSENT SIGNED");

    page->cmdSaveSchedule[0]->click();

    ASSERT_EQ(sent.size(), 26);
    const QDateTime start(Today.addDays(2), QTime(10, 0));
    EXPECT_EQ(sent[0].typeId(), QMetaType::QDateTime) << "the start goes as a date-time";
    EXPECT_EQ(sent[0].toDateTime(), start);
    EXPECT_EQ(sent[1].toString(), "Patient Name :DELA CRUZ, MARIA LOPEZ Procedure :LOW TRANSVERSE CAESAREAN SECTION "
                                  "Surgeon:MENDOZA, LOURDES Anesthesiologist : ");
    EXPECT_EQ(sent[2].toDateTime(), start);
    const QStringList texts{IDNum, "N002", "OR001", "D1", "", HospNum, "DR", "PATIENT'S CONSENT SIGNED"};
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(sent[3 + i].toString(), texts[i]) << "argument " << 4 + i;
    for (int i = 11; i <= 24; ++i)
        EXPECT_FALSE(sent[i].isValid()) << "argument " << i + 1 << " is NULL";
    EXPECT_EQ(sent[25].toString(), "LOW TRANSVERSE CAESAREAN SECTION");

    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, "Schedule Data Successfully Saved!");
    EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::Information);
    EXPECT_EQ(prompts->shown[0].title, "Notification");
    // The form is empty again for the server's day and hour.
    EXPECT_EQ(page->dtpSchedule[0]->date(), Today);
    EXPECT_EQ(page->cboStartTime->currentText(), "8:00:00 AM");
    for (QLineEdit *box : {page->txtOperation[0], page->txtOperation[1], page->txtSurgeon[0], page->txtSurgeon[1]})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_TRUE(page->txtScheduleRemarks->toPlainText().isEmpty());
}

TEST_F(ORScheduleTest, TheScheduleDatabasesClockDecides)
{
    // The schedule database runs ahead of GETDATE: a start after the server's
    // time but before the schedule's is refused, and its time is kept.
    const QDateTime ahead(Today, QTime(11, 45, 30));
    scheduleClock(ahead);
    fillRequest("11:00:00 AM");
    page->cmdSaveSchedule[0]->click();
    EXPECT_EQ(prompts->texts(), QStringList{"Invalid Time of Operation"});
    EXPECT_EQ(session().ServerDate, ahead);
    EXPECT_EQ(requests(), 0);

    // It runs behind: a start before GETDATE but after the schedule's time is taken.
    scheduleClock(QDateTime(Today, QTime(7, 10)));
    prompts->clear();
    fillRequest("8:00:00 AM");
    page->cmdSaveSchedule[0]->click();
    EXPECT_EQ(prompts->texts(), QStringList{"Schedule Data Successfully Saved!"});
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(page->cboStartTime->currentText(), "7:00:00 AM") << "the reset uses the schedule's time";
}

TEST_F(ORScheduleTest, OneSecondAfterTheClockIsBookedAndListed)
{
    scheduleClock(QDateTime(Today, QTime(9, 59, 59)));
    fillRequest("10:00:00 AM");
    page->cmdSaveSchedule[0]->click();
    ASSERT_EQ(prompts->texts(), QStringList{"Schedule Data Successfully Saved!"});

    db::Recordset row = conn().query(
        "SELECT RoomName, StartTime, Length, Description, CategoryName, HospNum, ProcedureID, ProcedureName, SurgeonID, "
        "AnesthesiologistID, Remarks, RequestedBy, DepartmentID, Status FROM SCHEDULE..tbORSchedule WHERE IDNum = ?",
        {IDNum});
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_TRUE(row.isNull("RoomName"));
    EXPECT_EQ(row.dateTime("StartTime"), QDateTime(Today, QTime(10, 0)));
    EXPECT_EQ(row.text("Description"), "Patient Name :DELA CRUZ, MARIA LOPEZ Procedure :LOW TRANSVERSE CAESAREAN SECTION "
                                       "Surgeon:MENDOZA, LOURDES Anesthesiologist :TAN, RICARDO ");
    const QStringList values{HospNum, "OR001", "LOW TRANSVERSE CAESAREAN SECTION", "D1", "D2", "NPO", "N001", "DR", "R"};
    const QStringList fields{"HospNum",  "ProcedureID", "ProcedureName", "SurgeonID", "AnesthesiologistID",
                             "Remarks",  "RequestedBy", "DepartmentID",  "Status"};
    for (int i = 0; i < fields.size(); ++i)
        EXPECT_EQ(row.text(fields[i]), values[i]) << fields[i].toStdString();
    EXPECT_TRUE(appointmentTexts().contains(row.text("Description"))) << "the day is loaded again after the save";
}

TEST_F(ORScheduleTest, AFailedSaveLeavesNothingAndKeepsTheForm)
{
    db::Connection::registerNativeProcedure(SaveRequest, [](db::Connection &c, const QVariantList &) -> db::Recordset {
        c.execute("INSERT INTO SCHEDULE..tbORSchedule (StartTime, Length, Description, IDNum) "
                  "VALUES ('2024-05-12 10:00:00', 60, 'HALF', ?)", {IDNum});
        throw db::DbError("Room booking failed.");
    });
    fillRequest("10:00:00 AM");
    page->cmdSaveSchedule[0]->click();

    EXPECT_EQ(requests(), 0);
    EXPECT_FALSE(conn().inTransaction());
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->shown[0].text.startsWith("Room booking failed.")) << prompts->last().toStdString();
    EXPECT_FALSE(prompts->contains("Schedule Data Successfully Saved!"));
    EXPECT_EQ(page->txtOperation[0]->text(), "OR001") << "the request can be sent again";
    EXPECT_EQ(page->cboStartTime->currentText(), "10:00:00 AM");
}

TEST_F(ORScheduleTest, EnterInTheBoxesSearchesTheCodes)
{
    clsCodeSearch search;
    search.setConnection(&conn());
    session().CodeSearch = &search;

    page->show();
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));

    // Doctors: typed in capitals; Enter fills code and "Last, First" and
    // moves on to the next box.
    QLineEdit *surgeon = page->txtSurgeon[1];
    surgeon->setFocus();
    QTest::keyClicks(surgeon, "d1");
    EXPECT_EQ(surgeon->text(), "D1");
    QTest::keyClick(surgeon, Qt::Key_Return);
    EXPECT_EQ(page->txtSurgeon[0]->text(), "D1");
    EXPECT_EQ(surgeon->text(), "MENDOZA, LOURDES");
    EXPECT_EQ(QApplication::focusWidget(), page->txtAnesthesiologist[1]);

    // Nothing found: both boxes stay as typed, and Enter searches again.
    QLineEdit *anesthesiologist = page->txtAnesthesiologist[1];
    QTest::keyClicks(anesthesiologist, "nobody");
    QTest::keyClick(anesthesiologist, Qt::Key_Return);
    QTest::keyClick(anesthesiologist, Qt::Key_Return);
    EXPECT_EQ(anesthesiologist->text(), "NOBODY");
    EXPECT_TRUE(page->txtAnesthesiologist[0]->text().isEmpty());
    anesthesiologist->setText("D2");
    page->Command2->click();
    EXPECT_EQ(page->txtAnesthesiologist[0]->text(), "D2");
    EXPECT_EQ(anesthesiologist->text(), "TAN, RICARDO");

    // Procedures: the operating room's items only, typed as they are.
    QLineEdit *procedure = page->txtOperation[1];
    QTest::keyClicks(procedure, "dr001");
    EXPECT_EQ(procedure->text(), "dr001");
    QTest::keyClick(procedure, Qt::Key_Return);
    EXPECT_TRUE(page->txtOperation[0]->text().isEmpty()) << "a delivery-room item is no operation";
    EXPECT_EQ(search.OtherSectionID, "OR");
    procedure->setText("or001");
    procedure->setFocus();
    QTest::keyClick(procedure, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), procedure) << "the procedure box keeps the focus";
    EXPECT_EQ(page->txtOperation[0]->text(), "OR001");
    EXPECT_EQ(procedure->text(), "LOW TRANSVERSE CAESAREAN SECTION");
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}

} // namespace
