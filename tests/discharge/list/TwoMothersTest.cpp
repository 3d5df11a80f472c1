// The discharge list with two mothers on the demo hospital, driven as the
// nurse does: ESPINOSA (400104, a printed order added here) and VILLAREAL
// (400102). A HAMA reason typed for the first never reaches the second,
// whether the first's entries were discarded or she was discharged.

#include "discharge/DischargeFixture.h"
#include "support/GridClicks.h"

#include "discharge/frmDischargeComm.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

const QString Espinosa = QStringLiteral("400104");
const QString Villareal = QStringLiteral("400102");
const QString Discard = QStringLiteral("There are entries in this window that were not saved. Discard them?");
const QString Discharged = QStringLiteral("Patient successfully discharged.");

struct TurnCase {
    const char *name;
    bool dischargeFirst;   // else her entries are discarded on the way back to the list
};

// The same window object serves both mothers within a case, which is what could let text typed for
// the first survive to the second. The parameter decides only how the first mother's visit ends;
// choosing, typing and checking the second is the same code in both cases.
class DischargeTwoMothers : public testsupport::DemoDischargeTest, public ::testing::WithParamInterface<TurnCase> {
protected:
    void SetUp() override
    {
        DemoDischargeTest::SetUp();
        // The order goes in before the window is created below. Its times count back from the
        // server's clock, ordered 90 minutes ago and noticed 80 minutes ago, so the notice follows
        // the order by ten minutes on whatever day the test runs.
        conn().execute(QStringLiteral(
            "INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, HospNum, PatientName, PatientType, RecordStatus, "
            "OrderedDate, BillUpTo, Noticedate, DischargeNurse, UserID, StationID) VALUES ('400104', '400004', "
            "'ESPINOSA', 'I', 'P', DATEADD(minute, -90, GETDATE()), CONVERT(date, GETDATE()), "
            "DATEADD(minute, -80, GETDATE()), 'SANTOS, MARIA', 'N001', 'DR')"));
        // Unloading first gives the test a newly built window, not one that still holds another
        // test's entries.
        ui::unload<frmDischargeComm>();
        list = &ui::window<frmDischargeComm>();
        list->show();
        // The helpers send real mouse and key events, so the window has to be on screen first. A
        // failed ASSERT in SetUp also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    }
    void TearDown() override
    {
        ui::unload<frmDischargeComm>();
        DemoDischargeTest::TearDown();
    }

    // A double-click on her name in the list.
    void choose(const QString &idNum)
    {
        // The admission number is searched in column 1, while the double-click lands in column 3
        // of the row found. A row of 0 or below ends the helper before anything is clicked.
        const int row = list->mshFlexDcrList->findRow(1, idNum);
        ASSERT_GT(row, 0) << idNum.toStdString() << " is not listed";
        testsupport::clickGridRow(*list->mshFlexDcrList, row, 3, true);
        ASSERT_EQ(list->tabDcr->currentIndex(), 1);
        ASSERT_EQ(list->SelectedIDNum, idNum);
    }
    static void click(QWidget *control) { QTest::mouseClick(control, Qt::LeftButton); }
    // A diagnosis typed, Improved and DAMA/HAMA picked: the reason's box opens.
    void pickHama()
    {
        list->txtFinalDiagnosis->setFocus();
        // Ctrl+A selects a diagnosis already in the box, so the typed one replaces it and is not
        // added to it.
        QTest::keyClick(list->txtFinalDiagnosis, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(list->txtFinalDiagnosis, QStringLiteral("G3P3 DELIVERED NSD"));
        click(list->optResults[1]);
        click(list->optDisposition[4]);
        ASSERT_TRUE(list->frHama->isVisible());
    }
    void discharge()
    {
        // The answer and the validating user are queued before the click, because the click
        // handler runs the whole discharge before it returns.
        prompts->answers = {prompts::Answer::Yes};
        validations->next(QStringLiteral("N001"));
        click(list->lblExit[1]);
    }
    QVariant hamaReason(const QString &idNum)
    {
        return scalar(QStringLiteral("SELECT HAMAReason FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"), {idNum});
    }

    frmDischargeComm *list = nullptr;
};

TEST_P(DischargeTwoMothers, TheFirstMothersHamaReasonNeverReachesTheSecond)
{
    // An ASSERT inside a helper only leaves that helper. The wrapper stops the test as well, so no
    // later step works on the wrong patient.
    ASSERT_NO_FATAL_FAILURE(choose(Espinosa));
    ASSERT_NO_FATAL_FAILURE(pickHama());
    QTest::keyClicks(list->txtHamaReason, QStringLiteral("MOMA NOTE"));
    if (GetParam().dischargeFirst) {
        discharge();
        EXPECT_EQ(prompts->last(), Discharged);
        EXPECT_EQ(hamaReason(Espinosa).toString(), QStringLiteral("MOMA NOTE"));
    } else {
        prompts->answers = {prompts::Answer::Yes};
        QTabBar *tabs = list->tabDcr->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        EXPECT_EQ(prompts->texts(), QStringList{Discard});
    }
    EXPECT_EQ(list->tabDcr->currentIndex(), 0);
    // Earlier prompts are dropped so that the check for no prompts below speaks only of choosing
    // the second mother.
    prompts->clear();

    ASSERT_NO_FATAL_FAILURE(choose(Villareal));
    EXPECT_EQ(list->txtHamaReason->toPlainText(), QString()) << "nothing of ESPINOSA's before a disposition is picked";
    EXPECT_FALSE(list->frHama->isVisible());
    EXPECT_FALSE(list->pctHama->isVisible());
    EXPECT_TRUE(prompts->shown.isEmpty());

    // Discharged as DAMA/HAMA without a reason of her own (the demo asks for none).
    ASSERT_NO_FATAL_FAILURE(pickHama());
    // Picking DAMA/HAMA makes the reason's box visible again, the moment at which a reason kept
    // from the first mother would show.
    EXPECT_EQ(list->txtHamaReason->toPlainText(), QString());
    discharge();
    EXPECT_EQ(prompts->last(), Discharged);
    EXPECT_EQ(hamaReason(Villareal).toString(), QString());
    EXPECT_EQ(hamaReason(Espinosa).toString(), GetParam().dischargeFirst ? QStringLiteral("MOMA NOTE") : QString())
        << "a discarded reason is stored for nobody";
}

INSTANTIATE_TEST_SUITE_P(Discharge, DischargeTwoMothers,
                         ::testing::Values(TurnCase{"after_yes_discard", false}, TurnCase{"after_her_discharge", true}),
                         [](const ::testing::TestParamInfo<TurnCase> &info) { return std::string(info.param.name); });

} // namespace
