// The main() of every test executable: a QApplication on the offscreen
// platform, then GoogleTest.
#include "platform/db/Connection.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Test databases are thrown away: commits need not wait for the disk.
    db::Connection::setSynchronousCommits(false);
    return RUN_ALL_TESTS();
}
