// The labor record: tagging a mother as in labor, ending her labor, the
// refusals of the labor window, the list of mothers in labor and revoking.

#include "DrTestSupport.h"

#include "dr_records/DrRecords.h"
#include "dr_records/LaborRecord.h"
#include "dr_records/frmLabor.h"
#include "dr_records/frmLaborComm.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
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
        drtest::ValidationScript::addNurse(conn());
        conn().setFixedServerTime(kNow);
        validationScript.install();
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

    drtest::ValidationScript validationScript;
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
    EXPECT_EQ(validationScript.asked, 1);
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
    EXPECT_EQ(validationScript.asked, 0);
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

TEST_F(LaborTest, DeclinedOverwriteOrAbandonedValidationWritesNothing)
{
    dr_records::LaborData first{QDateTime(kNow.date(), QTime(8, 0, 0)), std::nullopt};
    dr_records::SaveLabor(conn(), QStringLiteral("700001"), first, QStringLiteral("N002"));

    frmLabor w;
    w.setIDNum(QStringLiteral("700001"));
    w.Form_Load();
    prompts->answers = {prompts::Answer::No};
    w.lblHeading_Click(2);
    EXPECT_EQ(prompts->texts(), QStringList{kOverwrite});
    EXPECT_EQ(validationScript.asked, 0);

    prompts->clear();
    validationScript.userCode.clear();   // the validation is refused...
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::Yes, prompts::Answer::No};   // ...twice, then give up
    w.lblHeading_Click(2);
    EXPECT_EQ(validationScript.asked, 2);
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
    dr_records::SaveLabor(conn(), QStringLiteral("700001"), first, QStringLiteral("N002"));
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

class MothersInLaborTest : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        validationScript.install();
    }

    int rowOf(frmLaborComm &w, const QString &idNum)
    {
        return w.mshflexLabor->findRow(6, idNum);
    }

    drtest::ValidationScript validationScript;
};

TEST_F(MothersInLaborTest, ListsTheMothersNowInLabor)
{
    frmLaborComm w;
    w.Form_Load();
    ui::FlexGrid *grid = w.mshflexLabor;
    ASSERT_EQ(grid->Rows(), 3);   // 600011 and 600012; 600014's labor has ended
    EXPECT_EQ(grid->TextMatrix(1, 6), QStringLiteral("600012"));   // the longest in labor first
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("BAUTISTA, LIZA MENDOZA"));
    EXPECT_EQ(grid->TextMatrix(2, 6), QStringLiteral("600011"));
    EXPECT_TRUE(grid->TextMatrix(2, 3).startsWith(QStringLiteral("3 hr(s) "))) << grid->TextMatrix(2, 3).toStdString();
    EXPECT_EQ(grid->TextMatrix(2, 4), QStringLiteral("SANTOS, MARIA"));
    EXPECT_EQ(grid->ColWidth(6), 0);
    EXPECT_FALSE(w.lblbutton[1]->isEnabled());
    EXPECT_FALSE(w.lblbutton[2]->isEnabled());
    w.mshflexLabor_Click();
    EXPECT_TRUE(w.lblbutton[1]->isEnabled());
    EXPECT_TRUE(w.lblbutton[2]->isEnabled());
}

TEST_F(MothersInLaborTest, AMotherOrUserWithoutARegistryRowShowsTheirCode)
{
    conn().execute(QStringLiteral("INSERT INTO STATION..TBMOTHERLABOR (IDNUM, STARTEDLABOR, TRANSDATE, USERID, PREVIOUS) "
                                  "VALUES ('699998', GETDATE(), GETDATE(), 'Z999', 0)"));
    frmLaborComm w;
    w.Form_Load();
    const int row = rowOf(w, QStringLiteral("699998"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(w.mshflexLabor->TextMatrix(row, 1), QStringLiteral("699998"));
    EXPECT_EQ(w.mshflexLabor->TextMatrix(row, 4), QStringLiteral("Z999"));
}

TEST_F(MothersInLaborTest, RevokePrefixesEveryRowOfTheMotherAndDropsHerFromTheAlert)
{
    frmLaborComm w;
    w.Form_Load();
    w.mshflexLabor->setRow(rowOf(w, QStringLiteral("600012")));
    w.lblbutton_Click(2);

    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Patient's labor data was deleted.")});
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR WHERE IDNUM = '600012'")), 0);
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR WHERE IDNUM = 'X600012'")), 2);   // current and superseded
    EXPECT_EQ(w.mshflexLabor->Rows(), 2);   // reloaded
    EXPECT_TRUE(dr_records::IsAnyMotherInLabor(conn()));   // 600011 is still in labor

    // A revoked mother counts as having no row.
    frmLabor labor;
    EXPECT_FALSE(labor.CheckPreviousLaborDate(QStringLiteral("600012")));

    w.mshflexLabor->setRow(rowOf(w, QStringLiteral("600011")));
    w.lblbutton_Click(2);
    EXPECT_FALSE(dr_records::IsAnyMotherInLabor(conn()));
    EXPECT_EQ(w.mshflexLabor->Rows(), 2);   // the prepared blank row
    EXPECT_TRUE(w.mshflexLabor->TextMatrix(1, 1).isEmpty());
}

TEST_F(MothersInLaborTest, AbandonedRevokeAndBlankRowsWriteNothing)
{
    frmLaborComm w;
    w.Form_Load();
    w.mshflexLabor->setRow(rowOf(w, QStringLiteral("600011")));
    validationScript.userCode.clear();
    prompts->answers = {prompts::Answer::No};
    w.lblbutton_Click(2);
    EXPECT_EQ(prompts->texts(),
              QStringList{QStringLiteral("Transaction was not saved! \nAre you sure to revoke patient's labor record?")});
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR WHERE IDNUM LIKE 'X%'")), 0);

    conn().execute(QStringLiteral("DELETE FROM STATION..TBMOTHERLABOR"));
    w.LoadLaborList();
    ASSERT_EQ(w.mshflexLabor->Rows(), 2);
    w.mshflexLabor->setRow(1);
    prompts->clear();
    w.lblbutton_Click(1);
    w.lblbutton_Click(2);
    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_EQ(validationScript.asked, 1);   // only the abandoned revoke above asked
}

TEST_F(MothersInLaborTest, EditOpensTheLaborWindowAndReloadsTheList)
{
    frmLaborComm w;
    w.Form_Load();
    w.mshflexLabor->setRow(rowOf(w, QStringLiteral("600011")));
    QString title, idNum;
    testsupport::onNextModal([&](QWidget *modal) {
        auto *labor = qobject_cast<frmLabor *>(modal);
        ASSERT_NE(labor, nullptr);
        title = labor->lblHeading[0]->text();
        idNum = labor->IDNum();
        labor->lblHeading_Click(3);
    });
    conn().execute(QStringLiteral("UPDATE STATION..TBMOTHERLABOR SET ENDLABOR = GETDATE() WHERE IDNUM = '600012'"));
    w.lblbutton_Click(1);
    EXPECT_EQ(title, QStringLiteral("Mother in Labor - ALPHA, BETA C"));
    EXPECT_EQ(idNum, QStringLiteral("600011"));
    EXPECT_EQ(w.mshflexLabor->Rows(), 2);   // reloaded after the window closed
}

} // namespace
