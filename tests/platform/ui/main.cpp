#include "support/PausedBetweenTests.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widgets need a QApplication; the tests run on the offscreen platform.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::PausedBetweenTests);
    return RUN_ALL_TESTS();
}
