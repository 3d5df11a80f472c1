// The main window's alert polls: discharges, results, notices and the
// announcing character.

#include "support/shell/MainWindowFixtures.h"

#include "platform/agent/Agent.h"
#include "platform/db/Connection.h"
#include "services/ProgramState.h"
#include "shell/Alerts.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace testsupport;

namespace {


// The polls' database answers are steered through resultsWaiting and resultsFail, and resultsAsked
// records each ask. Most tests call the timer slots directly, so a poll runs at a known point of
// the test instead of when the event loop reaches it.
class AlertPolls : public DemoMainWindowTest {
protected:
    void SetUp() override
    {
        DemoMainWindowTest::SetUp();
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs with half of
        // its set-up.
        ASSERT_TRUE(folder.isValid());
        const QString file = QDir(folder.path()).filePath(QStringLiteral("merlin.acs"));
        ASSERT_TRUE(QFile::copy(QDir(sourceDir()).filePath(QStringLiteral("assets/merlin.acs")), file));
        // The character must be loaded before a notice poll runs, since the tests read its
        // visibility, balloon and animation from Agent1.
        ASSERT_TRUE(menu->Agent1->load(shell::kAgentCharacterId, file));
        // The procedure answers from the fixture's flags at the time of each call, so a test can
        // change the answer between two polls without registering it again.
        db::Connection::registerNativeProcedure(
            QStringLiteral("Station..sp_Nurse_Get_ResultsAutoPrint"), [this](db::Connection &c, const QVariantList &args) {
                // The station is noted before the failure is thrown, so a poll that fails is
                // counted as an ask too.
                resultsAsked << args.value(0).toString();
                if (resultsFail)
                    throw db::DbError(QStringLiteral("The connection was lost."));
                // Both statements return the same column X; they differ only in giving one row or
                // none, and that is what shows or hides the results button.
                return c.query(resultsWaiting ? QStringLiteral("SELECT 1 AS X") : QStringLiteral("SELECT 1 AS X WHERE 0 = 1"));
            });
    }
    int noticeCount() { return shell::DischargeNoticeCount(conn()); }

    QTemporaryDir folder;
    bool resultsWaiting = false;
    bool resultsFail = false;
    QStringList resultsAsked;
};

// Message boxes as the screen shows them: while one is open the event loop
// runs on, so the timers go on firing; a box stays open until `polls` have
// fired `firings` times more. Counts how many were open at once.
class ModalPrompts : public prompts::PromptService {
public:
    // Counts the timeouts of the given polls and takes over as the prompt service. The connections
    // use m_context as their receiver because this class is no QObject; they end when m_context is
    // destroyed with it, so no later timeout touches m_fired.
    ModalPrompts(FakePrompts &record, const QList<QTimer *> &polls, int firings) : m_record(record), m_firings(firings)
    {
        for (QTimer *poll : polls)
            QObject::connect(poll, &QTimer::timeout, &m_context, [this] { ++m_fired; });
        prompts::install(this);
    }
    // Puts the recording prompts back. The record is held by reference and must outlive this
    // object.
    ~ModalPrompts() override { prompts::install(&m_record); }
    prompts::Answer show(const QString &text, prompts::Buttons buttons, prompts::Icon icon,
                         const QString &title) override
    {
        m_record.show(text, buttons, icon, title);
        // m_open is raised before the maximum is taken, so a second box opened by a timer during
        // the wait below is seen as 2.
        mostOpen = std::max(mostOpen, ++m_open);
        // The count is taken for each box: opened at m_fired 5 with m_firings 3, a box closes once
        // m_fired reaches 8.
        const int firedAtOpen = m_fired;
        // The wait runs the event loop, which is what lets the timers fire under the open box. It
        // has to be an EXPECT, because a gtest ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_fired >= firedAtOpen + m_firings; }, 30000))
            << "the polls stopped while a box was open";
        --m_open;
        return prompts::Answer::Ok;
    }
    QString input(const QString &text, const QString &title, const QString &defaultText, bool *accepted) override
    {
        return m_record.input(text, title, defaultText, accepted);
    }
    bool open() const { return m_open > 0; }
    int mostOpen = 0;

private:
    FakePrompts &m_record;
    QObject m_context;
    int m_firings;
    int m_fired = 0;
    int m_open = 0;
};

TEST_F(AlertPolls, ReadyForDischargeShowsTheButtonUntilNobodyIsLeft)
{
    EXPECT_TRUE(shell::HasPatientsForDischarge(conn(), QStringLiteral("DR")));
    // Another station's rooms hold nobody ready.
    EXPECT_FALSE(shell::HasPatientsForDischarge(conn(), QStringLiteral("OR")));

    db::Recordset rs = conn().call(QStringLiteral("STATION..sp_Nurse_Get_Patient_ForDischarge"), {QStringLiteral("DR")});
    // The row count is a fatal check because the lines after it read row 0's cells by column
    // position.
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text(0), QStringLiteral("400102"));
    EXPECT_EQ(rs.text(2), QStringLiteral("VILLAREAL, JOCELYN MERCADO"));
    EXPECT_EQ(rs.text(6), QStringLiteral("DR-03"));
    EXPECT_EQ(rs.text(7), QStringLiteral("D002"));

    // The blink is stopped first, so finding it active afterwards proves that the poll started it.
    menu->tmrButton->stop();
    menu->tmrChkDischarge_Timer();
    EXPECT_FALSE(menu->cmdDischarge->isHidden());
    EXPECT_TRUE(menu->tmrButton->isActive());

    // Discharged: the button goes, the blink is left as it was.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = GETDATE() WHERE IDNum = '400102'"));
    menu->tmrChkDischarge_Timer();
    EXPECT_TRUE(menu->cmdDischarge->isHidden());
    // This poll only takes its own button away. The results and labor polls differ: they stop the
    // blink when neither of their buttons is up.
    EXPECT_TRUE(menu->tmrButton->isActive());
    EXPECT_TRUE(prompts->shown.isEmpty());

    // A preliminary or revoked order is not ready.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = NULL WHERE IDNum = '400102'"));
    // The discharge date is empty again by now; with it set, the answer would be no whatever the
    // status and the loop would prove nothing.
    for (const char *status : {"S", "R", "F"}) {
        conn().execute(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET RecordStatus = ? WHERE IDNum = '400102'"),
                       {QString::fromLatin1(status)});
        EXPECT_FALSE(shell::HasPatientsForDischarge(conn(), QStringLiteral("DR"))) << status;
    }
}

TEST_F(AlertPolls, ResultsAndLaborButtonsShareTheBlink)
{
    resultsWaiting = true;
    menu->tmrComm_Timer();
    // One entry in the list also proves that a single poll asks the procedure once.
    EXPECT_EQ(resultsAsked, QStringList{QStringLiteral("DR")});
    EXPECT_FALSE(menu->cmdCommunication->isHidden());
    EXPECT_TRUE(menu->tmrButton->isActive());

    // The labor button is up too; results gone: the labor button keeps blinking.
    menu->cmdLabor->show();
    resultsWaiting = false;
    // The results poll has to look at the labor button before it stops the shared timer, or one
    // alert's end would silence the other.
    menu->tmrComm_Timer();
    EXPECT_TRUE(menu->cmdCommunication->isHidden());
    EXPECT_TRUE(menu->tmrButton->isActive());

    menu->cmdLabor->hide();
    // With both buttons hidden the same poll now stops the blink.
    menu->tmrComm_Timer();
    EXPECT_FALSE(menu->tmrButton->isActive());
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(AlertPolls, ResultsButtonOpensTheResultsAndPollsAgain)
{
    resultsWaiting = true;
    // The button is shown by hand and not by a poll, so resultsAsked still starts empty for the
    // count at the end.
    menu->cmdCommunication->show();
    // The hook runs inside the click, so its checks see the timers as they are while the results
    // window would be open.
    shell::menuHooks().openVerifiedResults = [this] {
        // Both timers wait while the window is open.
        EXPECT_FALSE(menu->tmrButton->isActive());
        EXPECT_FALSE(menu->tmrComm->isActive());
        resultsWaiting = false;
    };
    menu->cmdCommunication_Click();
    EXPECT_TRUE(menu->tmrComm->isActive());
    EXPECT_TRUE(menu->cmdCommunication->isHidden());
    // The one ask is the poll made after the window closed; it found nothing waiting and hid the
    // button.
    EXPECT_EQ(resultsAsked.size(), 1);
}

TEST_F(AlertPolls, NoticeCountCountsUnclearedOrdersOfPatientsStillAdmitted)
{
    // 300109 (final) and 400102 (processing sheet printed); 300101 is
    // preliminary, 800101 already discharged.
    EXPECT_EQ(noticeCount(), 2);
    // A clearance by the station itself, with its date set, takes 300109 out: 2 becomes 1.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate, ClearBy) "
                                  "VALUES ('300109', 'DR', GETDATE(), 'N001')"));
    EXPECT_EQ(noticeCount(), 1);
    // Another department's clearance, or a station row not yet cleared, does not count.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate) "
                                  "VALUES ('400102', 'LB', GETDATE()), ('400102', 'DR', NULL)"));
    EXPECT_EQ(noticeCount(), 1);
    // Revoking the one order still counted, that of 400102, brings the count to 0.
    conn().execute(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET RecordStatus = 'R' WHERE IDNum = '400102'"));
    EXPECT_EQ(noticeCount(), 0);
}

TEST_F(AlertPolls, NoticesMakeTheCharacterSpeakUntilNoneAreLeft)
{
    menu->tmrNotice_Timer();
    EXPECT_TRUE(menu->Agent1->isVisible());
    EXPECT_EQ(menu->Agent1->balloonText(), QStringLiteral("You have discharge notice."));
    EXPECT_EQ(menu->Agent1->lastAnimation(), QStringLiteral("announce"));
    EXPECT_TRUE(menu->tmrMerlin->isActive());
    EXPECT_TRUE(menu->tmrNotice->isActive());

    // The repetition says it again.
    menu->Agent1->stopAll();
    // The first announcement was stopped just before, so this checks the repetition apart from the
    // poll that began it.
    menu->tmrMerlin_Timer();
    EXPECT_EQ(menu->Agent1->balloonText(), QStringLiteral("You have discharge notice."));

    // There is no WHERE, so every order is revoked and the next poll counts none.
    conn().execute(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET RecordStatus = 'R'"));
    menu->tmrNotice_Timer();
    EXPECT_FALSE(menu->Agent1->isVisible());
    EXPECT_FALSE(menu->tmrMerlin->isActive());
    // The poll itself must go on, or the next discharge notice would never be announced.
    EXPECT_TRUE(menu->tmrNotice->isActive());
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(AlertPolls, AFailingNoticePollBacksOffAndPollsAgain)
{
    menu->tmrNotice->start();
    // Without its table the notice query fails as a real database error; renaming it back ends the
    // failure with the data intact.
    conn().execute(QStringLiteral("ALTER TABLE STATION.TBNURSEDISCHARGENOTICE RENAME TO TBNURSEDISCHARGENOTICE_AWAY"));
    menu->tmrNotice_Timer();
    EXPECT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(menu->tmrNotice->isActive());
    // One failure doubles the pause, from the 15000 ms checked after the recovery to 30000 ms.
    EXPECT_EQ(menu->tmrNotice->interval(), 30000);

    conn().execute(QStringLiteral("ALTER TABLE STATION.TBNURSEDISCHARGENOTICE_AWAY RENAME TO TBNURSEDISCHARGENOTICE"));
    menu->tmrNotice_Timer();
    // Still the one box of the failure: the poll that succeeds adds none.
    EXPECT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(menu->tmrNotice->isActive());
    EXPECT_EQ(menu->tmrNotice->interval(), 15000);
    EXPECT_TRUE(menu->Agent1->isVisible());
}

TEST_F(AlertPolls, AFailingPollShowsOneBoxAtATimeBacksOffAndPollsAgain)
{
    // The results and the labor poll both fail, as on a lost connection.
    resultsFail = true;
    conn().execute(QStringLiteral("ALTER TABLE STATION.TBMOTHERLABOR RENAME TO TBMOTHERLABOR_AWAY"));
    // A short interval lets the real timers fail and back off quickly; the first doubling gives
    // the 40 ms waited for below.
    menu->tmrComm->setInterval(20);
    menu->tmrLabor->setInterval(20);
    {
        // The braces bound the life of these prompts: after them the recording prompts are back,
        // and the direct polls further on no longer wait at a box.
        ModalPrompts modal(*prompts, {menu->tmrComm, menu->tmrLabor}, 3);
        menu->tmrComm->start();
        menu->tmrLabor->start();
        // Both polls have failed and backed off, and no box is open.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return menu->tmrComm->interval() >= 40 && menu->tmrLabor->interval() >= 40 && !modal.open();
        }, 30000));
        EXPECT_EQ(modal.mostOpen, 1);
    }
    EXPECT_GE(prompts->shown.size(), 1);
    // How the two timers interleave decides how many boxes come up, so the number is bounded and
    // not exact.
    EXPECT_LE(prompts->shown.size(), 6);
    for (QTimer *poll : {menu->tmrComm, menu->tmrLabor}) {
        EXPECT_TRUE(poll->isActive()) << poll->objectName().toStdString();
        EXPECT_GE(poll->interval(), 40) << poll->objectName().toStdString();
    }

    // The pause doubles up to five minutes.
    for (int i = 0; i < 20; ++i)
        menu->tmrComm_Timer();
    // From 40 ms the doubling passes 300000 ms after 13 failures (40 x 8192 = 327680), so the 20
    // polls are enough to reach the limit and to show that it holds.
    EXPECT_EQ(menu->tmrComm->interval(), 5 * 60 * 1000);
    EXPECT_TRUE(menu->tmrComm->isActive());

    // Back: the poll shows its button and keeps its own pace again.
    resultsFail = false;
    resultsWaiting = true;
    conn().execute(QStringLiteral("ALTER TABLE STATION.TBMOTHERLABOR_AWAY RENAME TO TBMOTHERLABOR"));
    prompts->clear();
    menu->tmrComm_Timer();
    menu->tmrLabor_Timer();
    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_FALSE(menu->cmdCommunication->isHidden());
    // The pace from before the first failure is restored at once, even from the five-minute limit,
    // and not halved step by step.
    EXPECT_EQ(menu->tmrComm->interval(), 20);
    EXPECT_EQ(menu->tmrLabor->interval(), 20);
    EXPECT_TRUE(menu->tmrComm->isActive());
}

TEST_F(AlertPolls, NoticeListOpensTheClearanceOfTheChosenNotice)
{
    menu->tmrNotice_Timer();
    ASSERT_TRUE(menu->Agent1->isVisible());

    // The choice pairs a flag with the admission number; the empty choice further down has the
    // flag false.
    hooks->noticeChoice = {true, QStringLiteral("300109")};
    shell::menuHooks().openDischargeNoticeList = [this] {
        // The character is quiet while the list is open.
        EXPECT_FALSE(menu->Agent1->isVisible());
        EXPECT_FALSE(menu->tmrMerlin->isActive());
        EXPECT_FALSE(menu->tmrNotice->isActive());
        hooks->calls << "DischargeNoticeList";
        return hooks->noticeChoice;
    };
    menu->mnuListDischargeNotice_Click();
    // The exact list also fixes the order: the list first, then the clearance of the number it
    // returned.
    EXPECT_EQ(hooks->calls, (QStringList{QStringLiteral("DischargeNoticeList"), QStringLiteral("ClearPatient 300109")}));
    // The poll ran at once: notices are still there.
    EXPECT_TRUE(menu->tmrNotice->isActive());
    EXPECT_TRUE(menu->Agent1->isVisible());

    // Closed without a choice: no clearance window, still a poll.
    hooks->calls.clear();
    hooks->noticeChoice = {};
    // Stopped by hand, so that finding it active afterwards proves the poll came back without a
    // choice too.
    menu->tmrNotice->stop();
    menu->mnuListDischargeNotice_Click();
    EXPECT_EQ(hooks->calls, QStringList{QStringLiteral("DischargeNoticeList")});
    EXPECT_TRUE(menu->tmrNotice->isActive());
}

TEST_F(AlertPolls, OnlyMerlinsDoubleClickOpensTheList)
{
    menu->Agent1_DblClick(QStringLiteral("genie"));
    EXPECT_TRUE(hooks->calls.isEmpty());
    menu->Agent1_DblClick(QStringLiteral("merlin"));
    EXPECT_EQ(hooks->calls, QStringList{QStringLiteral("DischargeNoticeList")});
}
} // namespace
