#pragma once

// The check behind the user-validation and supervisor-code dialogs: the
// typed access code, enciphered with the validation key, is tested with the
// user ID and the department password code "82" by
// Station..sp_Check_User_Department_Access.

#include <QString>

// True when the user may work in the department. validation().ValidatedUserName
// becomes "LastName, FirstName MiddleName" of the row found, or empty.
// Both texts are trimmed first. Throws db::DbError when the check cannot run.
bool CheckUserDepartmentAccess(const QString &userId, const QString &accessCode);

// "Unauthorized User for this department(DR-Delivery Room)" for the session's department.
QString UnauthorizedUserMessage();

// The password code of the station's department.
inline const QString DepartmentPasswordCode = QStringLiteral("82");
