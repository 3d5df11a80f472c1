// The main() of every test executable: a QApplication on the offscreen
// platform, then GoogleTest.
#include "platform/core/LocalTimeZone.h"
#include "platform/db/Connection.h"
#include "support/PausedBetweenTests.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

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
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::PausedBetweenTests);
    // Test databases are thrown away: commits need not wait for the disk.
    db::Connection::setSynchronousCommits(false);
    const int result = RUN_ALL_TESTS();
    // The window registry keeps dialogs loaded, as the program does; there
    // the main window owns them, a test has none. Delete the windows left, so
    // that the leak check at exit (scripts/test --sanitize) finds only leaks.
    QList<QPointer<QWidget>> left;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->parentWidget())
            left << w;
    }
    for (const QPointer<QWidget> &w : left)
        delete w.data();
    return result;
}
