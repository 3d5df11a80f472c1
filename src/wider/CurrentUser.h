#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <memory>

class QWidget;

// The CF4 (PhilHealth) entry held by the login component.
class clsCF4 {
public:
    virtual ~clsCF4() = default;
};

// The login component's class holder: start-up sets `UseClasses` and calls
// `InitWithDB`; `clsCF4` is the CF4 entry.
class TessixClasses {
public:
    bool UseClasses = false;
    bool Initialised = false;
    void InitWithDB() { Initialised = UseClasses; }
    clsCF4 *clsCF4Entry() { return &m_cf4; }

private:
    clsCF4 m_cf4;
};

// Where the login component finds the data: the embedded data folder by
// default, or an ODBC connection string. Read from the environment
// (DR_DATA_FOLDER, DR_ODBC_CONNECTION) or from "station.ini" in the program
// folder ([database] data_folder=..., odbc=...).
struct LoginSettings {
    QString dataFolder;        // embedded databases
    QString scriptsFolder;     // schema and procedure scripts (program folder's "db")
    QString odbcConnection;    // when set, SQL Server through ODBC is used instead

    static LoginSettings load();
};

// The login component: shows the login dialog, checks the user against the
// PASSWORD database, owns the one shared connection and tells who is logged in.
class clsCurrentUser {
public:
    clsCurrentUser();
    ~clsCurrentUser();

    QString PasswordDeptCode;
    QWidget *hwndParentForm = nullptr;

    // Opens the connection and shows the login dialog; returns when the user
    // has logged in or given up. When the databases cannot be opened the
    // dialog says why and each Log In tries again.
    void ShowMain();
    bool Connected() const { return m_connected; }
    // The last ShowMain ended because a wrong user code or password was
    // entered as often as the dialog allows (not because the user gave up).
    bool AttemptsUsedUp() const { return m_attemptsUsedUp; }

    db::Connection &sqlconnection();
    bool hasConnection() const { return bool(m_connection); }

    QString EmployeeCode;
    QString EmployeeName;
    QString Initial;
    // The station the user works for, from the user's row: "ALL" for a
    // user of every station; empty when the row names none.
    QString Station;
    QString ServerName;
    QString Database;
    QString UserID;
    QString ServerPassword;

    // Asks for the password of the logged-in user again; true when it matches.
    bool checkusersettings();

    TessixClasses *TESSIXClasses() { return &m_classes; }

    // Checks a user code and password of the department against the PASSWORD
    // tables; fills the employee members on success.
    bool login(const QString &userCode, const QString &password);

    // Test and tool hook: take an open connection and log in as `employeeCode`
    // without a dialog (name and initials read from the PASSWORD tables when found).
    void attach(std::unique_ptr<db::Connection> connection, const QString &employeeCode = {});

private:
    // Opens the databases the settings name; throws db::DbError saying what failed.
    void openConnection();
    // The logged-in user's station (Station); empty where the password
    // tables keep none.
    void readStation();

    std::unique_ptr<db::Connection> m_connection;
    bool m_connected = false;
    bool m_attemptsUsedUp = false;
    TessixClasses m_classes;
};
