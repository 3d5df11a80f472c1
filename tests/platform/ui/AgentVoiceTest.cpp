// The character says its words through the installed voice, where there is
// one, and shows them in its balloon either way; docked, it lives inside
// the window that hosts it.

#include "platform/agent/Agent.h"
#include "platform/agent/Voice.h"

#include <QHBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Hears what would be said.
class HeardVoice : public agent::Voice {
public:
    HeardVoice() { agent::installVoice(this); }
    ~HeardVoice() override { agent::installVoice(nullptr); }
    bool available() const override { return engine; }
    void say(const QString &text) override { said << text; }
    void stop() override { ++stops; }

    bool engine = true;
    QStringList said;
    int stops = 0;
};

QString characterFile()
{
    return QStringLiteral(DR_ASSETS_DIR "/merlin.acs");
}

TEST(AgentVoice, TheWordsGoToTheSpeechEngineAndTheBalloon)
{
    HeardVoice voice;
    AgentCharacter agent;
    ASSERT_TRUE(agent.load(QStringLiteral("merlin"), characterFile()));
    EXPECT_TRUE(agent.canTalk());
    agent.speak(QStringLiteral("You have discharge notice."));
    EXPECT_EQ(voice.said, QStringList{QStringLiteral("You have discharge notice.")});
    EXPECT_TRUE(agent.isBalloonVisible());
    agent.stopAll();
    EXPECT_GE(voice.stops, 1);

    // Without an engine the balloon alone says it.
    voice.engine = false;
    voice.said.clear();
    EXPECT_FALSE(agent.canTalk());
    agent.speak(QStringLiteral("You have discharge notice."));
    EXPECT_TRUE(voice.said.isEmpty());
    EXPECT_EQ(agent.balloonText(), QStringLiteral("You have discharge notice."));
    EXPECT_TRUE(agent.isBalloonVisible());
}

TEST(AgentVoice, DockedTheCharacterIsPartOfItsHostAndFitsIt)
{
    HeardVoice voice;
    QWidget host;
    new QHBoxLayout(&host);
    AgentCharacter agent;
    agent.dockInto(&host, 40);
    ASSERT_TRUE(agent.load(QStringLiteral("merlin"), characterFile()));
    ASSERT_NE(agent.window(), nullptr);
    EXPECT_FALSE(agent.window()->isWindow());
    EXPECT_EQ(agent.window()->parentWidget(), &host);
    EXPECT_FALSE(agent.isVisible());
    EXPECT_TRUE(agent.show());
    EXPECT_TRUE(agent.isVisible());
    EXPECT_TRUE(agent.speak(QStringLiteral("You have discharge notice.")));
    host.show();
    EXPECT_LE(agent.window()->height(), 48);
    EXPECT_TRUE(agent.hide());
    EXPECT_FALSE(agent.isVisible());
}

} // namespace
