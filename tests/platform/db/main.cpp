#include "platform/db/Connection.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// Qt SQL loads its driver plugins only once an application object exists.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    db::Connection::setSynchronousCommits(false);
    return RUN_ALL_TESTS();
}
