// The labor record: tagging a mother as in labor, ending her labor and the
// refusals of the labor window (frmLabor).

#include "support/HospitalRows.h"
#include "support/TestSupport.h"

#include "dr_records/DrRecords.h"
#include "dr_records/LaborRecord.h"
#include "dr_records/frmLabor.h"
#include "dr_records/frmLaborComm.h"
#include "platform/db/Connection.h"
#include "platform/ui/DateBoxes.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "wider/CurrentUser.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QTest>

namespace {

const QString kRefusal =
    QStringLiteral("Date/time labor ended must not be equal or earlier than date/time started labor.");
const QString kOverwrite =
    QStringLiteral("Previous labor record will be overwritten. Are you sure to perform this transaction?");
const QString kTagged = QStringLiteral("Mother successfully tagged as in labor.");

const QDateTime kNow(QDate(2024, 3, 1), QTime(10, 0, 0));

class LaborTest : public testsupport::StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        testsupport::addNurse(conn(), {.code = "N001", .lastName = "SANTOS", .firstName = "MARIA", .middleName = "CRUZ",
                                       .password = "nurse1"});
        conn().setFixedServerTime(kNow);
        validations->always(QStringLiteral("N001"));
    }

    void setEnd(frmLabor &w, const QDateTime &end)
    {
        w.chkEnded->setChecked(true);
        w.chkEnded_Click();
        w.DTPicker1[2]->setDate(end.date());
        w.DTPicker1[3]->setTime(end.time());
    }

    db::Recordset laborRows(const QString &idNum)
    {
        return conn().query(QStringLiteral("SELECT IDNUM, STARTEDLABOR, ENDLABOR, TRANSDATE, USERID, PREVIOUS "
                                           "FROM STATION..TBMOTHERLABOR WHERE IDNUM = ? ORDER BY LaborID"),
                            {idNum});
    }
};

TEST(LaborTimeOrder, EndMustBeLaterThanStartToTheSecond)
{
    struct Case {
        QDate startDate;
        QTime startTime;
        QDate endDate;
        QTime endTime;
        bool accepted;
    };
    const QDate day(2024, 3, 1);
    const Case cases[] = {
        {day, QTime(10, 0, 0), day, QTime(10, 0, 0), false},             // equal
        {day, QTime(10, 0, 0), day, QTime(9, 59, 59), false},            // earlier time
        {day, QTime(10, 0, 0), day, QTime(10, 0, 1), true},              // one second later
        {day, QTime(10, 0, 0, 900), day, QTime(10, 0, 0, 100), false},   // compared to the second
        {day, QTime(10, 0, 0), day.addDays(-1), QTime(23, 0, 0), false}, // earlier date
        {day, QTime(22, 0, 0), day.addDays(1), QTime(1, 0, 0), true},    // next day, earlier time of day
    };
    for (const Case &c : cases) {
        EXPECT_EQ(frmLabor::EndIsAfterStart(c.startDate, c.startTime, c.endDate, c.endTime), c.accepted)
            << c.startTime.toString().toStdString() << " -> " << c.endDate.toString().toStdString() << " "
            << c.endTime.toString().toStdString();
    }
}

TEST_F(LaborTest, TaggingANewMotherWritesHerCurrentRowAndRaisesTheAlert)
{
    frmLabor w;
    w.setIDNum(QStringLiteral("700001"));
    w.Form_Load();

    EXPECT_FALSE(w.chkEnded->isChecked());
    EXPECT_FALSE(w.DTPicker1[2]->isEnabled());
    EXPECT_EQ(w.DTPicker1[0]->date(), kNow.date());
    EXPECT_EQ(w.DTPicker1[1]->time(), kNow.time());
    EXPECT_EQ(w.DTPicker1[2]->date(), kNow.date());
    EXPECT_EQ(w.DTPicker1[3]->time(), kNow.time().addSecs(60));
    EXPECT_FALSE(dr_records::IsAnyMotherInLabor(conn()));

    w.lblHeading_Click(2);

    EXPECT_EQ(prompts->texts(), QStringList{kTagged});   // no overwrite question for a first row
    EXPECT_EQ(validations->asked, 1);
    db::Recordset rs = laborRows(QStringLiteral("700001"));
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.dateTime("STARTEDLABOR"), kNow);
    EXPECT_TRUE(rs.isNull("ENDLABOR"));
    EXPECT_EQ(rs.dateTime("TRANSDATE"), kNow);
    EXPECT_EQ(rs.text("USERID"), QStringLiteral("N001"));
    EXPECT_EQ(rs.number("PREVIOUS"), 0);
    EXPECT_TRUE(dr_records::IsAnyMotherInLabor(conn()));
    EXPECT_FALSE(conn().query(QString::fromLatin1(dr_records::LaborAlertStatement)).isEmpty());
}

TEST_F(LaborTest, EndingLaborSupersedesTheRowAndClearsTheAlert)
{
    {
        frmLabor w;
        w.setIDNum(QStringLiteral("700001"));
        w.Form_Load();
        w.lblHeading_Click(2);
    }
    prompts->clear();

    const QDateTime end(kNow.date(), QTime(15, 30, 0));
    {
        frmLabor w;
        w.setIDNum(QStringLiteral("700001"));
        w.Form_Load();
        EXPECT_FALSE(w.chkEnded->isChecked());
        EXPECT_EQ(w.DTPicker1[1]->time(), kNow.time());
        setEnd(w, end);
        w.lblHeading_Click(2);
    }
    EXPECT_EQ(prompts->texts(), (QStringList{kOverwrite, kTagged}));
    EXPECT_EQ(prompts->shown[0].title, QStringLiteral("Confirmation"));

    db::Recordset rs = laborRows(QStringLiteral("700001"));
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.numberAt(0, "PREVIOUS"), 1);
    EXPECT_EQ(rs.numberAt(1, "PREVIOUS"), 0);
    EXPECT_EQ(rs.dateTimeAt(1, "STARTEDLABOR"), kNow);
    EXPECT_EQ(rs.dateTimeAt(1, "ENDLABOR"), end);
    EXPECT_FALSE(dr_records::IsAnyMotherInLabor(conn()));
    EXPECT_TRUE(conn().call(QStringLiteral("STATION..GetLaborMothers")).isEmpty());

    // Opened again, the window shows the ended labor.
    frmLabor w;
    w.setIDNum(QStringLiteral("700001"));
    w.Form_Load();
    EXPECT_TRUE(w.chkEnded->isChecked());
    EXPECT_TRUE(w.DTPicker1[3]->isEnabled());
    EXPECT_EQ(w.DTPicker1[2]->date(), end.date());
    EXPECT_EQ(w.DTPicker1[3]->time(), end.time());
}

TEST_F(LaborTest, RefusalsWriteNothing)
{
    frmLabor w;
    w.setIDNum(QStringLiteral("700001"));
    w.Form_Load();
    // The pickers bound the end time; a start moved past midnight's wrap or
    // typed over can still leave an end that is not later.
    w.DTPicker1[3]->setMinimumTime(QTime(0, 0));
    setEnd(w, kNow);
    w.lblHeading_Click(2);
    EXPECT_EQ(prompts->texts(), QStringList{kRefusal});
    EXPECT_EQ(prompts->shown[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(validations->asked, 0);
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR")), 0);

    // Without a mother the save refuses before anything else.
    prompts->clear();
    frmLabor none;
    none.setIDNum(QString());
    none.Form_Load();
    none.lblHeading_Click(2);
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Please select patient.")});
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR")), 0);
}

TEST_F(LaborTest, AStartAfterTheServerTimeIsRefusedAndAnEndBeforeTheStartIsTold)
{
    // The nurse types the times as she reads them (the list showed
    // "-140 hr(s) -48 min(s)" for a start typed ahead of the clock).
    ui::acceptTypedDates();
    const QString refusal = QStringLiteral("The labor cannot start after the present time (%1). Enter the date and "
                                           "time the patient started laboring.")
                                .arg(formats::formatDateTime(kNow));
    const struct {
        int picker;
        const char *typed;
    } starts[] = {
        {0, "03/02/2024"},   // tomorrow
        {0, "12/20/2024"},
        {1, "10:30 AM"},     // later today
    };
    for (const auto &c : starts) {
        SCOPED_TRACE(c.typed);
        prompts->clear();
        frmLabor w;
        w.setIDNum(QStringLiteral("700001"));
        w.Form_Load();
        QTest::keyClicks(w.DTPicker1[c.picker], QString::fromLatin1(c.typed));
        QTest::keyClick(w.DTPicker1[c.picker], Qt::Key_Return);
        w.lblHeading_Click(2);
        EXPECT_EQ(prompts->texts(), QStringList{refusal});
        EXPECT_EQ(validations->asked, 0);
        EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR")), 0);
    }

    // An end typed before the start is told at once, in the box's terms,
    // and not taken; the start at the present time is saved.
    prompts->clear();
    frmLabor w;
    w.setIDNum(QStringLiteral("700001"));
    w.Form_Load();
    w.chkEnded->setChecked(true);
    w.chkEnded_Click();
    QTest::keyClicks(w.DTPicker1[2], QStringLiteral("02/29/2024"));
    QTest::keyClick(w.DTPicker1[2], Qt::Key_Return);
    QTest::keyClick(w.DTPicker1[2], Qt::Key_Escape);
    QTest::keyClicks(w.DTPicker1[3], QStringLiteral("9:00 AM"));
    QTest::keyClick(w.DTPicker1[3], Qt::Key_Return);
    QTest::keyClick(w.DTPicker1[3], Qt::Key_Escape);
    EXPECT_EQ(prompts->texts(),
              (QStringList{QStringLiteral("02/29/2024 is before 03/01/2024, the earliest this box takes."),
                           QStringLiteral("09:00:00 AM is before 10:01:00 AM, the earliest this box takes.")}));
    EXPECT_EQ(w.DTPicker1[2]->date(), kNow.date());
    EXPECT_EQ(w.DTPicker1[3]->time(), QTime(10, 1));
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR")), 0);
}

// "Save" is a label serving as a button (it takes no focus): clicked while
// the start box holds an impossible typed date, it is told and nothing is
// saved on the date the box held before; put right, the typed date is saved.
TEST_F(LaborTest, SaveClickedOnAnImpossibleTypedDateWritesNothingUntilItIsPutRight)
{
    ui::acceptTypedDates();
    frmLabor w;
    w.setIDNum(QStringLiteral("700001"));
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isActiveWindow(); }, 5000));
    w.DTPicker1[0]->setFocus();
    QTest::keyClicks(w.DTPicker1[0], QStringLiteral("02/30/2024"));
    QLabel *save = w.lblHeading[2];
    QTest::mouseClick(save, Qt::LeftButton);

    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("02/30/2024 is not a date: February 2024 has 29 days.")});
    EXPECT_EQ(validations->asked, 0);
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR")), 0);
    EXPECT_EQ(ui::typedDateText(w.DTPicker1[0]), QStringLiteral("02/30/2024")) << "the typed text stays";
    EXPECT_TRUE(w.isVisible());

    prompts->clear();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("02/29/2024"));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(prompts->texts(), QStringList{kTagged});
    db::Recordset rs = laborRows(QStringLiteral("700001"));
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.dateTime("STARTEDLABOR"), QDateTime(QDate(2024, 2, 29), kNow.time()));
}

TEST_F(LaborTest, DeclinedOverwriteOrAbandonedValidationWritesNothing)
{
    dr_records::LaborData first{QDateTime(kNow.date(), QTime(8, 0, 0)), std::nullopt};
    dr_records::SaveLabor(conn(), QStringLiteral("700001"), first, QStringLiteral("N002"), {});

    frmLabor w;
    w.setIDNum(QStringLiteral("700001"));
    w.Form_Load();
    prompts->answers = {prompts::Answer::No};
    w.lblHeading_Click(2);
    EXPECT_EQ(prompts->texts(), QStringList{kOverwrite});
    EXPECT_EQ(validations->asked, 0);

    prompts->clear();
    validations->always(QString());   // the validation is refused...
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::Yes, prompts::Answer::No};   // ...twice, then give up
    w.lblHeading_Click(2);
    EXPECT_EQ(validations->asked, 2);
    EXPECT_EQ(prompts->texts(),
              (QStringList{kOverwrite, QStringLiteral("Labor data was not saved! \nAre you sure this mother is in labor?"),
                           QStringLiteral("Labor data was not saved! \nAre you sure this mother is in labor?")}));

    db::Recordset rs = laborRows(QStringLiteral("700001"));
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.number("PREVIOUS"), 0);
    EXPECT_EQ(rs.text("USERID"), QStringLiteral("N002"));
}

TEST_F(LaborTest, AFailedInsertLeavesTheCurrentRowAsItWas)
{
    dr_records::LaborData first{QDateTime(kNow.date(), QTime(8, 0, 0)), std::nullopt};
    dr_records::SaveLabor(conn(), QStringLiteral("700001"), first, QStringLiteral("N002"), {});
    conn().execute(QStringLiteral("CREATE TEMP TRIGGER fail_labor_insert BEFORE INSERT ON STATION.TBMOTHERLABOR "
                                  "BEGIN SELECT RAISE(ABORT, 'insert refused'); END"));

    frmLabor w;
    w.setIDNum(QStringLiteral("700001"));
    w.Form_Load();
    setEnd(w, QDateTime(kNow.date(), QTime(12, 0, 0)));
    w.lblHeading_Click(2);

    ASSERT_EQ(prompts->shown.size(), 2);
    EXPECT_EQ(prompts->shown[1].title, QStringLiteral("lblheading_click"));
    EXPECT_EQ(prompts->shown[1].icon, prompts::Icon::Critical);
    EXPECT_TRUE(prompts->shown[1].text.contains(QStringLiteral("insert refused")));
    db::Recordset rs = laborRows(QStringLiteral("700001"));
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.number("PREVIOUS"), 0);
    EXPECT_TRUE(rs.isNull("ENDLABOR"));
    EXPECT_TRUE(dr_records::IsAnyMotherInLabor(conn()));
}

TEST_F(LaborTest, EscapeDoesNotCloseTheWindow)
{
    frmLabor w;
    w.setIDNum(QStringLiteral("700001"));
    w.show();
    QTest::keyClick(w.DTPicker1[0], Qt::Key_Escape);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR")), 0);
}

TEST_F(LaborTest, LabelButtonsLookPressedWhileTheMouseIsDown)
{
    frmLabor w;
    w.setIDNum(QStringLiteral("700001"));
    w.show();
    QLabel *close = w.lblHeading[3];
    QTest::mousePress(close, Qt::LeftButton, {}, close->rect().center());
    EXPECT_EQ(w.Shape1[2]->palette().color(QPalette::Window), QColor(0, 0, 255));
    QTest::mouseRelease(close, Qt::LeftButton, {}, close->rect().center());
    EXPECT_EQ(w.Shape1[2]->palette().color(QPalette::Window), QColor(0, 0, 160));
    EXPECT_FALSE(w.isVisible());   // "Close" closed the window
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR")), 0);
}

TEST_F(LaborTest, LaborCommandNeedsAChosenPatient)
{
    patient().IDNum.clear();
    dr_records::OpenLaborDataEntry();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Please select patient.")});
    EXPECT_FALSE(ui::isLoaded<frmLabor>());
}

} // namespace
