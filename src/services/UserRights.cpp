#include "UserRights.h"

#include "ProgramState.h"
#include "platform/db/Connection.h"
#include "wider/CurrentUser.h"

#include <QStringList>

bool HasUserRight(const QString &rightCode, const QString &employeeCode)
{
    QString employee = employeeCode.trimmed();
    // "20" (charge-slip setting) tests the user just validated: an empty code
    // there must not fall back to whoever is logged in.
    if (employee.isEmpty() && rightCode != QLatin1String("20") && session().CurrentUser)
        employee = session().CurrentUser->EmployeeCode.trimmed();

    const db::Recordset rs = sqlconnection().query(
        QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {employee});
    const QString rights = rs.eof() ? QString() : rs.text(QStringLiteral("EmployeeRights"));
    if (rights.size() < 2)
        return false;

    const QString wanted = rightCode.trimmed();
    const QStringList elements = rights.split(QLatin1Char('|'));
    for (int i = 1; i < elements.size(); ++i) {
        if (elements.at(i).trimmed() == wanted)
            return true;
    }
    return false;
}
