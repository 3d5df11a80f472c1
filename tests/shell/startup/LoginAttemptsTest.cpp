// A third wrong log-in ends the program saying that the attempts are used
// up, not that the connection failed.

#include "support/TestSupport.h"

#include "shell/mdiDRMenu.h"
#include "wider/CurrentUser.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace testsupport;

namespace {

// Fixture that plays the log-in first and the start-up second: wrongLogins() leaves a login object
// in its failed state, and startWith() hands it to a new main window whose refusal is then read
// from the recorded prompts.
class LoginAttempts : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        // StartupTest shows start-up refusing with other warnings when either file is absent, so
        // both must be in the program folder for the log-in's own message to be reached.
        for (const char *asset : {"merlin.acs", "Main Menu1.jpg"}) {
            const QString name = QString::fromLatin1(asset);
            ASSERT_TRUE(QFile::copy(QDir(sourceDir()).filePath(QStringLiteral("assets/") + name),
                                    QDir(folder.path()).filePath(name)));
        }
        // Kept so that TearDown() can put the variable back after the test has pointed it at its
        // own data folder.
        m_savedFolder = qgetenv("DR_DATA_FOLDER");
        qputenv("DR_DATA_FOLDER", database->dataFolder().toLocal8Bit());
    }
    void TearDown() override
    {
        // The window is destroyed while the base fixture still stands.
        menu.reset();
        qputenv("DR_DATA_FOLDER", m_savedFolder);
        StationTest::TearDown();
    }

    // The login dialog answered `times` times with a wrong password, then
    // given up if it is still open.
    std::shared_ptr<clsCurrentUser> wrongLogins(int times)
    {
        auto login = std::make_shared<clsCurrentUser>();
        login->PasswordDeptCode = QStringLiteral("82");
        // The answer has to be arranged before ShowMain(), which runs the dialog modally and
        // returns once it is closed.
        onNextModal([times](QWidget *dialog) {
            // The visibility test ends the loop if the dialog closes itself early. With 2 wrong
            // entries it is still open afterwards and Cancel is clicked.
            for (int i = 0; i < times && dialog->isVisible(); ++i) {
                child<QLineEdit>(dialog, QStringLiteral("txtUserCode"))->setText(QStringLiteral("N001"));
                child<QLineEdit>(dialog, QStringLiteral("txtPassword"))->setText(QStringLiteral("wrong"));
                child<QPushButton>(dialog, QStringLiteral("cmdLogin"))->click();
            }
            if (dialog->isVisible())
                child<QPushButton>(dialog, QStringLiteral("cmdCancel"))->click();
        });
        login->ShowMain();
        return login;
    }

    bool startWith(std::shared_ptr<clsCurrentUser> login)
    {
        // The folders and the login are set before startUp(), which works from them.
        menu = std::make_unique<mdiDRMenu>();
        menu->setProgramFolder(folder.path());
        menu->setInstanceLockFolder(lockFolder.path());
        menu->setLoggedInUser(std::move(login));
        return menu->startUp();
    }

    QTemporaryDir folder;
    QTemporaryDir lockFolder;
    std::unique_ptr<mdiDRMenu> menu;
    QByteArray m_savedFolder;
};

TEST_F(LoginAttempts, TheThirdWrongLogInSaysTheAttemptsAreUsedUp)
{
    auto login = wrongLogins(3);
    EXPECT_FALSE(login->Connected());
    EXPECT_TRUE(login->AttemptsUsedUp());
    EXPECT_FALSE(startWith(login));
    ASSERT_EQ(prompts->shown.size(), 1) << prompts->texts().join(" | ").toStdString();
    EXPECT_EQ(prompts->last(), QStringLiteral("The log-in attempts are used up: a wrong user code or password was "
                                              "entered 3 times. The program will close."));
    EXPECT_EQ(prompts->shown[0].title, QStringLiteral("Warning"));
}

TEST_F(LoginAttempts, GivingUpAfterTwoWrongEntriesIsStillAFailedConnection)
{
    // One entry below the limit of 3: the flag stays off, so start-up falls back to the ordinary
    // connection message.
    auto login = wrongLogins(2);
    EXPECT_FALSE(login->AttemptsUsedUp());
    EXPECT_FALSE(startWith(login));
    EXPECT_EQ(prompts->texts(),
              QStringList{QStringLiteral("Connection failed. Please check if you are connected to the network.")});
}

} // namespace
