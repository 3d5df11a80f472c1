#pragma once

#include <QString>

// The main window's File commands for the station's users.

// "User Logs": the user-log report window, modal.
void OpenUserLogs();

// "User Settings": asks the logged-in user's password again (the login
// component's user-settings check); when it does not match, "Invalid
// Password." (error icon, title "Warning"). A user who passes it but does not
// hold the supervisor right "29" is refused (see RightsChangeRefusal);
// otherwise the rights window opens, modal.
void OpenUserSettings();

// Why the logged-in user may not change the rights of `employee` (empty: of
// anybody), or an empty text when she may: only a holder of the supervisor
// right "29" administers rights, and nobody changes her own. Reads the
// database every time, so a right withdrawn meanwhile counts at once; throws
// db::DbError on failure.
QString RightsChangeRefusal(const QString &employee = QString());
