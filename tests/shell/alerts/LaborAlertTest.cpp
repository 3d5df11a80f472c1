// The labor alert of the main window: the button follows the mothers in
// labor and blinks with the results button.

#include "support/Components.h"
#include "support/TestSupport.h"

#include "platform/db/Connection.h"
#include "platform/ui/Blinker.h"
#include "shell/mdiDRMenu.h"

#include <QPushButton>
#include <QTimer>

namespace {

class LaborAlertTest : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        components.install(conn());
    }

    static QColor backColour(const QPushButton *button) { return ui::backColor(button); }

    testsupport::RegistryComponents components;
};

TEST_F(LaborAlertTest, TheLaborAlertFollowsTheMothersInLabor)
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

TEST_F(LaborAlertTest, TheLaborPollKeepsTheBlinkWhileTheResultsButtonIsUp)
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

TEST_F(LaborAlertTest, TheAlertButtonsBlinkTogetherThroughTwelveSteps)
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

} // namespace
