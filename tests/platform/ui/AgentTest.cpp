/*
 * Puts the on-screen character through its public calls: loading and unloading it under an id,
 * showing and hiding its window, playing an animation, speaking into the balloon and reporting a
 * double click. The order of calls is load, then show, then play or speak; with nothing loaded,
 * show() and speak() answer false. Each test builds its own AgentCharacter, so no state passes
 * from one test to the next.
 */
#include "platform/agent/Agent.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QString characterFile()
{
    // DR_ASSETS_DIR has to be a macro that expands to a string literal, because it is joined to
    // the file name at compile time.
    return QStringLiteral(DR_ASSETS_DIR "/merlin.acs");
}

} // namespace

TEST(AgentCharacter, LoadRefusesAMissingOrBrokenFile)
{
    AgentCharacter agent;
    QTemporaryDir dir;
    EXPECT_FALSE(agent.load(QStringLiteral("merlin"), dir.filePath(QStringLiteral("merlin.acs"))));
    QFile junk(dir.filePath(QStringLiteral("junk.acs")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture at all");
    // Closing flushes the buffered bytes, so load() finds the junk on disk and not an empty file.
    junk.close();
    EXPECT_FALSE(agent.load(QStringLiteral("merlin"), junk.fileName()));
    // The file is the good one that the other tests load, so the empty id alone causes this
    // refusal.
    EXPECT_FALSE(agent.load(QString(), characterFile()));
    EXPECT_FALSE(agent.isLoaded());
    // Nothing loaded: the operations do nothing.
    EXPECT_FALSE(agent.show());
    EXPECT_FALSE(agent.speak(QStringLiteral("hello")));
    EXPECT_EQ(agent.balloonText(), QString());
}

TEST(AgentCharacter, AnnouncesWithABalloon)
{
    AgentCharacter agent;
    ASSERT_TRUE(agent.load(QStringLiteral("merlin"), characterFile()));
    EXPECT_TRUE(agent.isLoaded());
    EXPECT_FALSE(agent.isVisible());   // hidden until shown

    EXPECT_TRUE(agent.show());
    EXPECT_TRUE(agent.isVisible());
    const QPoint home = agent.window()->pos();
    EXPECT_TRUE(agent.play(QStringLiteral("announce")));
    EXPECT_TRUE(agent.isPlaying());
    EXPECT_FALSE(agent.play(QStringLiteral("no such animation")));
    EXPECT_TRUE(agent.speak(QStringLiteral("You have discharge notice.")));
    EXPECT_EQ(agent.balloonText(), QStringLiteral("You have discharge notice."));
    EXPECT_TRUE(agent.isBalloonVisible());

    agent.stopAll();
    EXPECT_FALSE(agent.isPlaying());
    EXPECT_FALSE(agent.isBalloonVisible());
    EXPECT_EQ(agent.balloonText(), QString());
    EXPECT_EQ(agent.window()->pos(), home);   // back in place after a cut-short hop
    EXPECT_TRUE(agent.hide());
    EXPECT_FALSE(agent.isVisible());

    // Unloading asks for the id given to load(); another id is refused and leaves the character
    // loaded, which the next line relies on.
    EXPECT_FALSE(agent.unload(QStringLiteral("genie")));
    EXPECT_TRUE(agent.unload(QStringLiteral("merlin")));
    EXPECT_FALSE(agent.isLoaded());
    EXPECT_EQ(agent.window(), nullptr);
}

TEST(AgentCharacter, DoubleClickIsReportedWithTheCharacterId)
{
    AgentCharacter agent;
    ASSERT_TRUE(agent.load(QStringLiteral("merlin"), characterFile()));
    agent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(agent.window()));
    QSignalSpy spy(&agent, &AgentCharacter::doubleClicked);
    QTest::mouseDClick(agent.window(), Qt::LeftButton, {}, agent.window()->rect().center());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("merlin"));
}

TEST(AgentCharacter, TheAnimationRunsToItsEnd)
{
    AgentCharacter agent;
    ASSERT_TRUE(agent.load(QStringLiteral("merlin"), characterFile()));
    agent.show();
    const QPoint home = agent.window()->pos();
    ASSERT_TRUE(agent.play(QStringLiteral("announce")));
    // The macro runs the event loop while it polls, which lets the animation advance; it returns
    // as soon as playing ends, and 3000 ms is only the limit.
    QTRY_VERIFY_WITH_TIMEOUT(!agent.isPlaying(), 3000);
    EXPECT_EQ(agent.window()->pos(), home);
}
