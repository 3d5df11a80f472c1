#pragma once

// Access control: whether an employee holds a right code.

#include <QString>

// True when the employee's rights text in STATION..tbNurseUserRights holds
// `rightCode` as one of its "|"-separated elements (both sides trimmed, case
// counts, the text before the first "|" never counts). An empty employee code
// means the logged-in user, except for "20", which must name the validated
// user. Reads the database every time; throws db::DbError on failure.
bool HasUserRight(const QString &rightCode, const QString &employeeCode = QString());
