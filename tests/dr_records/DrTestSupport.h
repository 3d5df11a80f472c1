#pragma once

// Shared set-up of the delivery-room record tests.

#include "platform/db/Connection.h"
#include "services/ProgramState.h"
#include "services/access/frmTransaction_UserValidation.h"
#include "support/TestSupport.h"
#include "wider/clsCodeSearch.h"
#include "wider/clsPatientSearch.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace drtest {

// Answers every user-validation dialog that opens while it is installed: it
// signs in as `userCode` with `accessCode` (the demo users' passwords), or
// closes the dialog with Escape when `userCode` is empty; counts the dialogs.
class ValidationScript {
public:
    QString userCode = QStringLiteral("N001");
    QString accessCode = QStringLiteral("nurse1");
    int asked = 0;

    void install()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start(5);
    }
    void signInAs(const QString &user, const QString &password)
    {
        userCode = user;
        accessCode = password;
    }

    // The employee row of N001 for a database without the demo hospital.
    static void addNurse(db::Connection &conn)
    {
        conn.execute(QStringLiteral(
            "INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, OriginalDepartment, "
            "AccessCode, Status) VALUES ('N001', 'SANTOS', 'MARIA', 'CRUZ', '82', '5B985B8C4EE750', 'A')"));
    }

private:
    void answer()
    {
        auto *dialog = qobject_cast<frmTransaction_UserValidation *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        ++asked;
        if (userCode.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->txtUserID->setText(userCode);
        dialog->txtAccessCode->setText(accessCode);
        dialog->cmdOK_Click();
    }

    QTimer m_timer;
};

// The patient-search and code-search components the record windows use,
// on the test's connection.
struct RecordComponents {
    clsPatientSearch patientSearch;
    clsCodeSearch codeSearch;

    void install(db::Connection &conn)
    {
        patientSearch.InitConnection(conn, QString());
        codeSearch.setConnection(&conn);
        codeSearch.SearchMode = true;
        session().PatientSearch = &patientSearch;
        session().CodeSearch = &codeSearch;
    }
};

} // namespace drtest
