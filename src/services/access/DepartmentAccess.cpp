/*
 * One stored-procedure call decides whether the user is let in. The code goes out only in
 * enciphered form, and the name of the row found stays in the shared validation() state, beside
 * the true or false returned.
 */
#include "DepartmentAccess.h"

#include "platform/core/modEncryption.h"
#include "platform/db/Connection.h"
#include "services/ProgramState.h"

bool CheckUserDepartmentAccess(const QString &userId, const QString &accessCode)
{
    // Trimmed first, so that blanks typed around the code are not enciphered with it.
    const QString enciphered = CryptText(QStringLiteral("E"), ValidationCipherKey, accessCode.trimmed()).trimmed();
    db::Recordset rs = sqlconnection().call(QStringLiteral("Station..sp_Check_User_Department_Access"),
                                            {userId.trimmed(), enciphered, DepartmentPasswordCode});
    if (rs.eof()) {
        // A refusal must not leave the name of an earlier check standing.
        validation().ValidatedUserName.clear();
        return false;
    }
    validation().ValidatedUserName = rs.text(QStringLiteral("LastName")) + QStringLiteral(", ")
                                     + rs.text(QStringLiteral("FirstName")) + QStringLiteral(" ")
                                     + rs.text(QStringLiteral("MiddleName"));
    return true;
}

QString UnauthorizedUserMessage()
{
    return QStringLiteral("Unauthorized User for this department(") + session().DepartmentCode.trimmed()
           + QStringLiteral("-") + session().DepartmentName.trimmed() + QStringLiteral(")");
}
