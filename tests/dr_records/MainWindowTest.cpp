// What the main window reaches of the delivery-room records: the labor
// alert, the labor command and the patient index commands.

#include "DrTestSupport.h"

#include "chart/frmSearch.h"
#include "dr_records/frmPatientIndex.h"
#include "platform/ui/Blinker.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/mdiDRMenu.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

class MainWindowRecordsTest : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        components.install(conn());
    }
    void TearDown() override
    {
        ui::unload<frmSearch>();
        DemoStationTest::TearDown();
    }

    static QColor backColour(const QPushButton *button) { return ui::backColor(button); }

    // Runs a patient-index command and reports the index as it was shown.
    struct Shown {
        int mode = -1;
        QString hospNum;
        int rows = 0;
    };
    Shown runIndexCommand(mdiDRMenu &menu, int mode)
    {
        Shown shown;
        testsupport::onNextModal([&](QWidget *modal) {
            auto *index = qobject_cast<frmPatientIndex *>(modal);
            ASSERT_NE(index, nullptr);
            shown.mode = index->Mode();
            shown.hospNum = index->txtHospNum->text();
            shown.rows = index->grdAdmissionList->Rows();
            index->cmdClose_Click();
        });
        if (mode == 0)
            menu.mnuDeliveryList_Click();
        else
            menu.mnuClinical_Click();
        return shown;
    }

    drtest::RecordComponents components;
};

TEST_F(MainWindowRecordsTest, TheLaborAlertFollowsTheMothersInLabor)
{
    mdiDRMenu menu;
    menu.tmrLabor_Timer();
    EXPECT_FALSE(menu.cmdLabor->isHidden());
    EXPECT_TRUE(menu.tmrButton->isActive());

    // Revoked mothers no longer count.
    conn().execute(QStringLiteral("UPDATE STATION..TBMOTHERLABOR SET IDNUM = CONCAT('X', IDNUM) "
                                  "WHERE IDNUM IN ('600011', '600012')"));
    menu.cmdCommunication->hide();
    menu.tmrLabor_Timer();
    EXPECT_TRUE(menu.cmdLabor->isHidden());
    EXPECT_FALSE(menu.tmrButton->isActive());
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(MainWindowRecordsTest, TheLaborPollKeepsTheBlinkWhileTheResultsButtonIsUp)
{
    // The main window is not shown: the buttons' own visibility counts.
    mdiDRMenu menu;
    conn().execute(QStringLiteral("UPDATE STATION..TBMOTHERLABOR SET ENDLABOR = GETDATE()"));
    menu.cmdCommunication->show();
    menu.tmrButton->start();
    menu.tmrLabor_Timer();
    EXPECT_TRUE(menu.cmdLabor->isHidden());
    EXPECT_TRUE(menu.tmrButton->isActive());
}

TEST_F(MainWindowRecordsTest, TheAlertButtonsBlinkTogetherThroughTwelveSteps)
{
    struct Step {
        int step;
        QColor communication;
        QColor labor;
    };
    const Step steps[] = {
        {0, {255, 255, 192}, {255, 208, 208}}, {1, {255, 255, 128}, {255, 192, 192}},
        {2, {255, 255, 0}, {255, 176, 176}},   {3, {192, 192, 0}, {255, 160, 160}},
        {4, {128, 128, 0}, {255, 144, 144}},   {5, {64, 64, 0}, {255, 128, 128}},
        {6, {64, 64, 0}, {255, 128, 128}},     {7, {128, 128, 0}, {255, 144, 144}},
        {8, {192, 192, 0}, {255, 160, 160}},   {9, {255, 255, 0}, {255, 176, 176}},
        {10, {255, 255, 128}, {255, 192, 192}}, {11, {255, 255, 192}, {255, 208, 208}},
    };
    mdiDRMenu menu;
    menu.tmrLabor_Timer();   // the demo has mothers in labor
    ASSERT_FALSE(menu.cmdLabor->isHidden());
    menu.cmdCommunication->show();
    ASSERT_EQ(menu.BlinkStep, 0);
    for (const Step &s : steps) {
        menu.tmrButton_Timer();
        EXPECT_EQ(backColour(menu.cmdCommunication), s.communication) << s.step;
        EXPECT_EQ(backColour(menu.cmdLabor), s.labor) << s.step;
    }
    EXPECT_EQ(menu.BlinkStep, 0);   // 11 goes back to 0

    // A hidden button keeps the colour it had; the other goes on blinking.
    menu.cmdCommunication->hide();
    menu.tmrButton_Timer();
    menu.tmrButton_Timer();
    EXPECT_EQ(backColour(menu.cmdCommunication), QColor(255, 255, 192));
    EXPECT_EQ(backColour(menu.cmdLabor), QColor(255, 192, 192));
    EXPECT_EQ(menu.BlinkStep, 2);
}

TEST_F(MainWindowRecordsTest, TheCommandsOpenTheRecordWindows)
{
    mdiDRMenu menu;
    patient() = PatientContext{};
    menu.mnuLabor_Click();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Please select patient.")});

    // The patient chosen in the list: her hospital number is read from the
    // list's row, so emptying the chosen-patient values (as the index does
    // when it opens a delivery record) does not lose her.
    frmSearch &list = ui::window<frmSearch>();
    const int row = list.mshflexList->findRow(frmSearch::ColIDNum, QStringLiteral("600013"));
    ASSERT_GT(row, 0);
    list.mshflexList->setRow(row);
    list.mshflexList_Click();
    ASSERT_EQ(patient().HospNum, QStringLiteral("600003"));
    for (int mode : {0, 1, 0}) {
        const Shown shown = runIndexCommand(menu, mode);
        EXPECT_EQ(shown.mode, mode);
        EXPECT_EQ(shown.hospNum, QStringLiteral("600003"));
        EXPECT_EQ(shown.rows, 2);   // her cesarean section
        patient().HospNum.clear();
        patient().IDNum.clear();
    }
}

TEST_F(MainWindowRecordsTest, WithoutAChosenListRowTheIndexOpensEmpty)
{
    mdiDRMenu menu;
    patient().HospNum = QStringLiteral("600003");   // not read: the list is not open
    EXPECT_TRUE(runIndexCommand(menu, 0).hospNum.isEmpty());

    ui::window<frmSearch>();
    patient().ListRow2 = 0;   // the list's header row: nobody chosen yet
    EXPECT_TRUE(runIndexCommand(menu, 1).hospNum.isEmpty());
}

} // namespace
