/*
 * Logs a user in and owns the database connection that callers borrow through sqlconnection.
 * ShowMain loads the settings, opens the connection and runs the dialog, whose check calls login;
 * login asks a stored procedure and, when a row comes back, fills the employee members and then
 * the station. attach reaches the logged-in state from a connection handed in, without a password.
 * The queries all go through m_connection, so it must be set first: login and readStation return
 * quietly without it, while sqlconnection throws.
 */
#include "CurrentUser.h"

#include "LoginDialog.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/modEncryption.h"
#include "platform/ui/FailureWords.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QSettings>

LoginSettings LoginSettings::load()
{
    LoginSettings s;
    QSettings ini(programFile(QStringLiteral("station.ini")), QSettings::IniFormat);
    // A variable that is set wins over station.ini even when it is empty: an empty
    // DR_ODBC_CONNECTION switches the file's ODBC entry off, and openConnection then takes the
    // embedded databases.
    s.dataFolder = qEnvironmentVariable("DR_DATA_FOLDER", ini.value(QStringLiteral("database/data_folder")).toString());
    s.odbcConnection = qEnvironmentVariable("DR_ODBC_CONNECTION", ini.value(QStringLiteral("database/odbc")).toString());
    s.scriptsFolder = programFile(QStringLiteral("db"));
    if (s.dataFolder.isEmpty())
        s.dataFolder = programFile(QStringLiteral("data"));
    return s;
}

clsCurrentUser::clsCurrentUser() = default;
clsCurrentUser::~clsCurrentUser() = default;

// The reference points at the object m_connection owns, so it must not be kept across ShowMain or
// attach, which can replace that object.
db::Connection &clsCurrentUser::sqlconnection()
{
    if (!m_connection)
        throw db::DbError(QStringLiteral("The database connection is not open."));
    return *m_connection;
}

void clsCurrentUser::openConnection()
{
    const LoginSettings settings = LoginSettings::load();
    // The embedded databases are only opened, never created here: a missing
    // file or a mistyped folder is reported, not replaced by empty databases.
    if (!settings.odbcConnection.isEmpty())
        m_connection = db::Connection::openOdbc(settings.odbcConnection);
    else
        m_connection = db::Connection::openEmbedded(settings.dataFolder, settings.scriptsFolder);
    ServerName = m_connection->serverName();
    Database = m_connection->databaseName();
}

void clsCurrentUser::ShowMain()
{
    m_connected = false;
    m_attemptsUsedUp = false;
    LoginDialog dialog(hwndParentForm);
    try {
        openConnection();
    } catch (const db::DbError &e) {
        dialog.setConnectionFailed(ui::failureDescription(e));
    }
    // After a failed first opening m_connection is still null, so each attempt opens it again
    // before checking the password; once open, it is reused.
    dialog.setCheck([this](const QString &code, const QString &password) {
        if (!m_connection)
            openConnection();
        return login(code, password);
    });
    if (dialog.exec() == QDialog::Accepted && !EmployeeCode.isEmpty())
        m_connected = true;
    m_attemptsUsedUp = dialog.attemptsUsedUp();
}

// A refused login returns before any member is written, so the employee data of an earlier login
// stays as it was.
bool clsCurrentUser::login(const QString &userCode, const QString &password)
{
    if (!m_connection)
        return false;
    const QString code = userCode.trimmed();
    // The procedure is handed the enciphered password, not the typed one. Both the input and the
    // cipher's output are trimmed, so blanks at either end make no difference.
    const QString enciphered = CryptText(QStringLiteral("E"), ValidationCipherKey, password.trimmed()).trimmed();
    db::Recordset rs = m_connection->call(QStringLiteral("Station..sp_Check_User_Department_Access"),
                                          {code, enciphered, PasswordDeptCode});
    if (rs.eof())
        return false;
    EmployeeCode = code;
    // Ana Lim Cruz becomes "Cruz, Ana Lim" with the initials "ALC". Without a middle name the
    // outer trimmed() drops the blank left at the end, and the initials are "AC".
    EmployeeName = QStringLiteral("%1, %2 %3")
                       .arg(rs.text(QStringLiteral("LastName")).trimmed(),
                            rs.text(QStringLiteral("FirstName")).trimmed(),
                            rs.text(QStringLiteral("MiddleName")).trimmed())
                       .trimmed();
    Initial = QString(rs.text(QStringLiteral("FirstName")).trimmed().left(1)
                      + rs.text(QStringLiteral("MiddleName")).trimmed().left(1)
                      + rs.text(QStringLiteral("LastName")).trimmed().left(1))
                  .toUpper();
    UserID = code;
    readStation();
    return true;
}

void clsCurrentUser::readStation()
{
    // Cleared before the early return and the query, so a user without a row does not keep the
    // station of the one before.
    Station.clear();
    if (!m_connection || EmployeeCode.isEmpty())
        return;
    try {
        const db::Recordset rs = m_connection->query(
            QStringLiteral("SELECT Station FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"), {EmployeeCode});
        if (!rs.eof())
            Station = rs.text(QStringLiteral("Station")).trimmed();
    } catch (const db::DbError &) {
        // Password tables without stations: the user has none of his own.
    }
}

bool clsCurrentUser::checkusersettings()
{
    bool accepted = false;
    const QString password = QInputDialog::getText(hwndParentForm, QStringLiteral("User Settings"),
                                                   QStringLiteral("Password of %1:").arg(EmployeeName),
                                                   QLineEdit::Password, QString(), &accepted);
    if (!accepted)
        return false;
    // A matching password makes login rewrite these members, so they are put back as they stood;
    // UserID and Station are not.
    const QString saved = EmployeeCode;
    const QString name = EmployeeName, initial = Initial;
    const bool ok = login(saved, password);
    EmployeeCode = saved;
    EmployeeName = name;
    Initial = initial;
    return ok;
}

void clsCurrentUser::attach(std::unique_ptr<db::Connection> connection, const QString &employeeCode)
{
    m_connection = std::move(connection);
    ServerName = m_connection ? m_connection->serverName() : QString();
    Database = m_connection ? m_connection->databaseName() : QString();
    EmployeeCode = employeeCode;
    UserID = employeeCode;
    Station.clear();
    // Both a connection and a code are needed to count as logged in; whether the name is found
    // below does not change it.
    m_connected = bool(m_connection) && !employeeCode.isEmpty();
    if (!m_connection || employeeCode.isEmpty())
        return;
    try {
        db::Recordset rs = m_connection->query(
            QStringLiteral("SELECT LastName, FirstName, MiddleName FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"),
            {employeeCode});
        if (!rs.eof()) {
            EmployeeName = QStringLiteral("%1, %2 %3").arg(rs.text(0).trimmed(), rs.text(1).trimmed(), rs.text(2).trimmed()).trimmed();
            Initial = QString(rs.text(1).trimmed().left(1) + rs.text(2).trimmed().left(1) + rs.text(0).trimmed().left(1)).toUpper();
        }
    } catch (const db::DbError &) {
        // A database without the password tables: the code alone identifies the user.
    }
    readStation();
}
