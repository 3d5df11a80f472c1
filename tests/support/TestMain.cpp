// The main() of every test executable: a QApplication on the offscreen
// platform, then GoogleTest.
#include "platform/core/LocalTimeZone.h"
#include "platform/db/Connection.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Report layouts, pictures and scripts are read from the built program folder.
    if (qEnvironmentVariableIsEmpty("DR_PROGRAM_FOLDER"))
        qputenv("DR_PROGRAM_FOLDER", DR_BUILT_PROGRAM_FOLDER);
    pinLocalTimeZone();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Test databases are thrown away: commits need not wait for the disk.
    db::Connection::setSynchronousCommits(false);
    return RUN_ALL_TESTS();
}
