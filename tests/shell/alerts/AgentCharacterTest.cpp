// The announcing character lives in the main window's toolbar, beside the
// alert buttons, where it covers no window's controls, and the discharge
// notice it announces is said through the speech engine.

#include "support/TestSupport.h"

#include "platform/agent/Agent.h"
#include "platform/agent/Voice.h"
#include "shell/Alerts.h"
#include "shell/mdiDRMenu.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

// Replaces the speech engine with one that notes each text it is given, then checks that the
// character sits inside the main window's toolbar and announces the discharge notice in its
// balloon and aloud. The voice installs itself when the fixture is built, before SetUp creates the
// window and loads the character.
class HeardVoice : public agent::Voice {
public:
    HeardVoice() { agent::installVoice(this); }
    ~HeardVoice() override { agent::installVoice(nullptr); }
    bool available() const override { return true; }
    void say(const QString &text) override { said << text; }
    void stop() override {}
    QStringList said;
};

class AgentCharacterPlace : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        menu = std::make_unique<mdiDRMenu>();
        ASSERT_TRUE(folder.isValid());
        const QString file = QDir(folder.path()).filePath(QStringLiteral("merlin.acs"));
        // The character is loaded from a copy in a temporary folder, which is removed with the
        // fixture.
        ASSERT_TRUE(QFile::copy(QDir(testsupport::sourceDir()).filePath(QStringLiteral("assets/merlin.acs")), file));
        ASSERT_TRUE(menu->Agent1->load(shell::kAgentCharacterId, file));
    }
    void TearDown() override
    {
        // The window is destroyed before the base fixture is taken down, and while the voice is
        // still installed.
        menu.reset();
        DemoStationTest::TearDown();
    }

    HeardVoice voice;
    QTemporaryDir folder;
    std::unique_ptr<mdiDRMenu> menu;
};

TEST_F(AgentCharacterPlace, TheCharacterLivesInTheToolbarAndSaysTheNotice)
{
    QWidget *character = menu->Agent1->window();
    ASSERT_NE(character, nullptr);
    EXPECT_FALSE(character->isWindow()) << "not a window of its own over the others";
    EXPECT_TRUE(menu->Toolbar1->isAncestorOf(character));
    EXPECT_FALSE(character->windowFlags() & Qt::WindowStaysOnTopHint);

    // Calls the timer's handler directly, so the test does not wait for the timer.
    menu->tmrNotice_Timer();
    EXPECT_TRUE(menu->Agent1->isVisible());
    EXPECT_EQ(menu->Agent1->balloonText(), QStringLiteral("You have discharge notice."));
    EXPECT_EQ(voice.said, QStringList{QStringLiteral("You have discharge notice.")});
}

} // namespace
