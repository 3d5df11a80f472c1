#include "platform/ui/KeyboardHandoff.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {
// Each test begins as a nurse who has paused: no run of typing going on
// from the test before, no line in the status bar.
class PausedBetweenTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { ui::forgetTyping(); }
};
} // namespace

// Widgets need a QApplication; the tests run on the offscreen platform.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PausedBetweenTests);
    return RUN_ALL_TESTS();
}
