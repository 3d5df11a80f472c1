// The login component: the dialog, the user check against the PASSWORD
// tables of the department, and the connection it hands to the program.

#include "support/TestSupport.h"

#include "wider/CurrentUser.h"
#include "wider/LoginDialog.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>
#include <vector>

using namespace testsupport;

namespace {

// Points the login component at the test's own data through the environment. Those variables
// belong to the whole process, so they are saved before the test and put back after it.
class LoginTest : public DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        // The component finds the data where the program would: the test's folder.
        m_savedFolder = qgetenv("DR_DATA_FOLDER");
        m_savedOdbc = qgetenv("DR_ODBC_CONNECTION");
        qputenv("DR_DATA_FOLDER", database->dataFolder().toLocal8Bit());
        // With this variable left set, the outcome could depend on the machine the tests run on
        // instead of on the test's folder.
        qunsetenv("DR_ODBC_CONNECTION");
    }
    void TearDown() override
    {
        restore("DR_DATA_FOLDER", m_savedFolder);
        restore("DR_ODBC_CONNECTION", m_savedOdbc);
        DemoStationTest::TearDown();
    }

    // Types into the login dialog when it opens and presses `button`.
    static void answerLogin(const QString &code, const QString &password, const char *button = "cmdLogin")
    {
        // The handler runs later, inside ShowMain, when this function has long returned;
        // everything is therefore captured by copy. The button's name is copied only as a pointer,
        // so callers must pass a literal or other text that lives as long.
        onNextModal([=](QWidget *dialog) {
            child<QLineEdit>(dialog, QStringLiteral("txtUserCode"))->setText(code);
            child<QLineEdit>(dialog, QStringLiteral("txtPassword"))->setText(password);
            child<QPushButton>(dialog, QString::fromLatin1(button))->click();
            // A refused entry keeps the dialog open: give up, so the test fails instead of hanging.
            if (dialog->isVisible())
                qobject_cast<QDialog *>(dialog)->reject();
        });
    }

private:
    static void restore(const char *name, const QByteArray &value)
    {
        // A null value means the variable was not set at all, as opposed to set but empty, so it
        // has to be removed again instead of being given an empty value.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QByteArray m_savedFolder;
    QByteArray m_savedOdbc;
};

// One attempt to log in. The label only names the case in a failure message.
struct LoginCase {
    const char *label;
    const char *code;
    const char *password;
    bool accepted;
};

TEST_F(LoginTest, OnlyAnActiveUserOfTheDepartmentWithHisPasswordGetsIn)
{
    // The code and the password must belong to the same row: nurse1 opens N001 but not N002. L001
    // is refused because the component is set to department 82. The code with quotes must be
    // compared as plain text; pasted into a statement, its OR would be true for every row.
    const std::vector<LoginCase> cases = {
        {"head nurse", "N001", "nurse1", true},
        {"blanks around the entries", " N001 ", " nurse1 ", true},
        {"wrong password", "N001", "nurse2", false},
        {"another nurse's password", "N002", "nurse1", false},
        {"user of another department", "L001", "nurse1", false},
        {"unknown user", "X999", "nurse1", false},
        {"nothing typed", "", "", false},
        {"quote in the code", "N001' OR '1'='1", "nurse1", false},
    };
    for (const LoginCase &c : cases) {
        SCOPED_TRACE(c.label);
        // A new component for each case: one that had already accepted N001 would still carry that
        // name into the next, refused case, where the code must be empty.
        clsCurrentUser login;
        login.PasswordDeptCode = QStringLiteral("82");
        // attach() gives the component a connection of its own, so login() can be checked without
        // opening the dialog.
        login.attach(database->open());
        EXPECT_EQ(login.login(QString::fromLatin1(c.code), QString::fromLatin1(c.password)), c.accepted);
        if (c.accepted) {
            // Holds for the case with blanks as well: " N001 " must end up as N001.
            EXPECT_EQ(login.EmployeeCode, QStringLiteral("N001"));
            EXPECT_EQ(login.EmployeeName, QStringLiteral("SANTOS, MARIA CRUZ"));
            EXPECT_EQ(login.Initial, QStringLiteral("MCS"));
        } else {
            EXPECT_TRUE(login.EmployeeCode.isEmpty());
        }
    }
}

TEST_F(LoginTest, ShowMainConnectsOnlyAfterASuccessfulLogin)
{
    clsCurrentUser login;
    login.PasswordDeptCode = QStringLiteral("82");
    // Has to come before ShowMain, which opens the dialog and does not return until it is
    // answered.
    answerLogin(QStringLiteral("N002"), QStringLiteral("nurse2"));
    login.ShowMain();
    ASSERT_TRUE(login.Connected());
    EXPECT_EQ(login.EmployeeCode, QStringLiteral("N002"));
    EXPECT_EQ(login.Initial, QStringLiteral("ALR"));
    // The connection it hands out reaches the data folder's databases.
    EXPECT_EQ(login.sqlconnection()
                  .query(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"),
                         {QStringLiteral("N002")})
                  .number(0),
              1);
}

TEST_F(LoginTest, TheLoggedInUserHasTheStationOfHisRow)
{
    // The demo's supervisor works for every station, its nurses for the Delivery Room.
    struct Case {
        const char *code, *password, *station;
    };
    const Case cases[] = {{"N010", "admin", "ALL"}, {"N002", "nurse2", "DR"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        clsCurrentUser login;
        login.PasswordDeptCode = QStringLiteral("82");
        answerLogin(QString::fromLatin1(c.code), QString::fromLatin1(c.password));
        login.ShowMain();
        ASSERT_TRUE(login.Connected());
        EXPECT_EQ(login.Station, QLatin1String(c.station));
    }
}

TEST_F(LoginTest, GivingUpTheLoginLeavesTheComponentUnconnected)
{
    struct GiveUp {
        const char *label;
        // Does not answer anything itself: it only prepares the handler for the next dialog, and
        // so must be called just before ShowMain.
        std::function<void()> answer;
    };
    const std::vector<GiveUp> ways = {
        {"cancel", [] { answerLogin(QString(), QString(), "cmdCancel"); }},
        {"three wrong passwords", [] {
             onNextModal([](QWidget *dialog) {
                 auto *code = child<QLineEdit>(dialog, QStringLiteral("txtUserCode"));
                 auto *password = child<QLineEdit>(dialog, QStringLiteral("txtPassword"));
                 auto *ok = child<QPushButton>(dialog, QStringLiteral("cmdLogin"));
                 // Stops early if the dialog closes. Nothing here rejects it after the third
                 // attempt, so the test relies on the dialog giving up by itself at the third
                 // wrong password.
                 for (int attempt = 0; attempt < 3 && dialog->isVisible(); ++attempt) {
                     code->setText(QStringLiteral("N001"));
                     password->setText(QStringLiteral("guess"));
                     ok->click();
                 }
             });
         }},
    };
    for (const GiveUp &way : ways) {
        SCOPED_TRACE(way.label);
        clsCurrentUser login;
        login.PasswordDeptCode = QStringLiteral("82");
        way.answer();
        login.ShowMain();
        EXPECT_FALSE(login.Connected());
        EXPECT_TRUE(login.EmployeeCode.isEmpty());
    }
}

// One way to spoil the data and to put it right again. breakIt runs before the login starts, mend
// while the login dialog is still open.
struct BrokenData {
    const char *label;
    std::function<QString(const QString &folder)> breakIt;   // returns the path the message must name
    const char *cause;
    std::function<void(const QString &folder)> mend;
};

TEST_F(LoginTest, ABadDatabaseFileStopsTheLoginByNameCreatesNothingAndTheLoginCanBeRetried)
{
    const QString folder = database->dataFolder();
    const QString patientData = QDir(folder).filePath(QStringLiteral("PATIENT_DATA.db"));
    const QString station = QDir(folder).filePath(QStringLiteral("STATION.db"));
    const std::vector<BrokenData> cases = {
        {"a database file missing",
         [&](const QString &) {
             // The file is moved aside, not deleted, so that mend can bring back the very same
             // data for the retry and for the cases after it.
             QFile::rename(patientData, patientData + QStringLiteral(".away"));
             return patientData;
         },
         "is missing.", [&](const QString &) { QFile::rename(patientData + QStringLiteral(".away"), patientData); }},
        {"a damaged database file",
         [&](const QString &) {
             QFile::rename(station, station + QStringLiteral(".away"));
             // The file object goes out of scope when the lambda returns, which writes and closes
             // it before the login tries to open it.
             QFile garbage(station);
             garbage.open(QIODevice::WriteOnly);
             garbage.write("not a database at all, but long enough to have a header");
             return station;
         },
         "is damaged",
         [&](const QString &) {
             // The spoiled file has to go first, because QFile::rename does not overwrite an
             // existing file.
             QFile::remove(station);
             QFile::rename(station + QStringLiteral(".away"), station);
         }},
        {"a mistyped data folder",
         [&](const QString &) {
             // The real folder is left alone; only the variable is changed to a name beside it
             // that does not exist.
             const QString typo = folder + QStringLiteral("-typo");
             qputenv("DR_DATA_FOLDER", typo.toLocal8Bit());
             return typo;
         },
         "does not exist.", [&](const QString &) { qputenv("DR_DATA_FOLDER", folder.toLocal8Bit()); }},
    };
    for (const BrokenData &c : cases) {
        SCOPED_TRACE(c.label);
        // The data is spoiled by this call. The message shows the path with the platform's
        // separators, so the expected path is converted before the two are compared.
        const QString named = QDir::toNativeSeparators(c.breakIt(folder));
        // Taken after the damage, so the list already includes the file moved aside. Any
        // difference later means that the failed login itself created or removed something.
        const QStringList filesBefore = QDir(folder).entryList(QDir::Files);
        clsCurrentUser login;
        login.PasswordDeptCode = QStringLiteral("82");
        QStringList shown;
        // The handler goes through the whole story in one dialog: it reads the message shown on
        // opening, tries to log in while the data is still broken and reads the message again,
        // then mends the data and logs in.
        onNextModal([&](QWidget *dialog) {
            auto *message = child<QLabel>(dialog, QStringLiteral("lblMessage"));
            shown << message->text();
            child<QLineEdit>(dialog, QStringLiteral("txtUserCode"))->setText(QStringLiteral("N001"));
            child<QLineEdit>(dialog, QStringLiteral("txtPassword"))->setText(QStringLiteral("nurse1"));
            child<QPushButton>(dialog, QStringLiteral("cmdLogin"))->click();   // tried again before the repair
            shown << message->text();
            EXPECT_EQ(QDir(folder).entryList(QDir::Files), filesBefore) << "nothing created";
            // Checked in every case, though only the mistyped folder could bring it about: opening
            // a database there must not make the folder.
            EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("-typo")));
            c.mend(folder);
            child<QPushButton>(dialog, QStringLiteral("cmdLogin"))->click();   // and after it
            if (dialog->isVisible())
                qobject_cast<QDialog *>(dialog)->reject();
        });
        login.ShowMain();
        // Without this check the loop below would pass on an empty list if the dialog had never
        // opened.
        ASSERT_EQ(shown.size(), 2);
        for (const QString &text : shown) {
            EXPECT_TRUE(text.contains(named)) << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.cause))) << text.toStdString();
        }
        EXPECT_TRUE(login.Connected()) << "the login retried after the repair succeeds";
        EXPECT_EQ(login.EmployeeCode, QStringLiteral("N001"));
    }
}

TEST_F(LoginTest, TheLoginOpensTheDatabasesWhileAnotherStationIsSaving)
{
    clsCurrentUser login;
    login.PasswordDeptCode = QStringLiteral("82");
    // Held by pointer so that it can be committed from within the handler. Until then the
    // station's connection has a save under way, and the login opens the same databases through
    // its own connection.
    auto saving = std::make_unique<db::Transaction>(conn());
    // The insert makes the transaction a real writer; without it there would be nothing for the
    // login to wait on or collide with.
    conn().execute(QStringLiteral("Insert Into STATION..tbStationLogs(Idnum, Remarks) Values(?, ?)"),
                   {QStringLiteral("N001"), QStringLiteral("saving")});
    onNextModal([&](QWidget *dialog) {
        EXPECT_EQ(child<QLabel>(dialog, QStringLiteral("lblMessage"))->text(), QString()) << "the databases opened";
        // Committed only after the message was read, so the opening of the databases lies entirely
        // within the save. The user check that follows runs with the save finished.
        saving->commit();
        child<QLineEdit>(dialog, QStringLiteral("txtUserCode"))->setText(QStringLiteral("N002"));
        child<QLineEdit>(dialog, QStringLiteral("txtPassword"))->setText(QStringLiteral("nurse2"));
        child<QPushButton>(dialog, QStringLiteral("cmdLogin"))->click();
        if (dialog->isVisible())
            qobject_cast<QDialog *>(dialog)->reject();
    });
    login.ShowMain();
    EXPECT_TRUE(login.Connected());
}

TEST_F(LoginTest, AFailingCheckIsShownInTheDialogAndNeverEscapesTheClick)
{
    // The dialog is tested alone, with a scripted check in place of the component, so no database
    // takes part.
    LoginDialog dialog;
    int calls = 0;
    dialog.setCheck([&calls](const QString &, const QString &) -> bool {
        // The first click meets a database error and the second a plain standard exception. The
        // dialog must catch both kinds and show the text of each.
        if (++calls == 1)
            throw db::DbError(QStringLiteral("The server went away."));
        throw std::runtime_error("The cipher failed.");
    });
    dialog.show();
    // click() runs the connected code directly, so an exception the dialog let through would come
    // out here. In the program it would pass through Qt's event handling, which is not made for
    // that.
    EXPECT_NO_THROW(dialog.cmdLogin->click());
    EXPECT_EQ(dialog.lblMessage->text(), QStringLiteral("The server went away."));
    EXPECT_NO_THROW(dialog.cmdLogin->click());
    EXPECT_EQ(dialog.lblMessage->text(), QStringLiteral("The cipher failed."));
    EXPECT_TRUE(dialog.isVisible()) << "the user may try again";
    // QDialog's result is 0 both before it is finished and after a rejection, so this only rules
    // out an accepted login; the visibility check above tells that the dialog is still open.
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(LoginTest, UserSettingsCheckAsksForThePasswordOfTheLoggedInUser)
{
    clsCurrentUser login;
    login.PasswordDeptCode = QStringLiteral("82");
    // Passing the code along with the connection makes N001 the logged-in user without a dialog.
    login.attach(database->open(), QStringLiteral("N001"));
    struct Answer {
        const char *password;   // nullptr: the box is cancelled
        bool expected;
    };
    // The right password comes first, then a wrong one and a cancelled box. The same component
    // serves all three, so a failed check that logged the user out would show in the names
    // compared below.
    for (const Answer &a : {Answer{"nurse1", true}, Answer{"nurse2", false}, Answer{nullptr, false}}) {
        SCOPED_TRACE(a.password ? a.password : "cancelled");
        onNextModal([a](QWidget *box) {
            // This question comes in a plain input box, not in the login dialog, so answerLogin
            // cannot be used for it.
            auto *input = qobject_cast<QInputDialog *>(box);
            ASSERT_NE(input, nullptr);
            if (!a.password) {
                input->reject();
                return;
            }
            input->setTextValue(QString::fromLatin1(a.password));
            input->accept();
        });
        EXPECT_EQ(login.checkusersettings(), a.expected);
        EXPECT_EQ(login.EmployeeCode, QStringLiteral("N001")) << "the logged-in user stays";
        EXPECT_EQ(login.EmployeeName, QStringLiteral("SANTOS, MARIA CRUZ"));
    }
}

} // namespace
