/*
 * Opens the station's user windows and holds the rule on who may change user rights.
 * OpenUserSettings passes two gates in order, the password check and then RightsChangeRefusal. It
 * names no employee there, so the ban on changing one's own rights takes effect only for callers
 * that do name one.
 */
#include "UserAdministration.h"

#include "frmUserLogs.h"
#include "frmUserRights.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/ProgramState.h"
#include "services/UserRights.h"
#include "wider/CurrentUser.h"

#include <QMdiArea>   // WindowRegistry.h returns one

namespace {
const QString SupervisorRight = QStringLiteral("29");
} // namespace

void OpenUserLogs()
{
    ui::window<frmUserLogs>().exec();
}

QString RightsChangeRefusal(const QString &employee)
{
    const QString editor = session().CurrentUser ? session().CurrentUser->EmployeeCode.trimmed() : QString();
    // An empty editor would make HasUserRight test nobody in particular.
    if (editor.isEmpty() || !HasUserRight(SupervisorRight, editor))
        return QStringLiteral("Sorry, you don't have access right to change user rights.");
    // Employee codes compare as the server compares them: case and blanks aside.
    if (!employee.trimmed().isEmpty() && employee.trimmed().compare(editor, Qt::CaseInsensitive) == 0)
        return QStringLiteral("Sorry, you cannot change your own user rights.");
    return QString();
}

void OpenUserSettings()
{
    clsCurrentUser *user = session().CurrentUser;
    if (!user || !user->checkusersettings()) {
        prompts::show(QStringLiteral("Invalid Password."), prompts::Buttons::Ok, prompts::Icon::Critical,
                      QStringLiteral("Warning"));
        return;
    }
    // Becomes true only at the end of the handler, so a refusal or an error thrown by the rights
    // query leaves the rights window closed.
    bool allowed = false;
    guarded([&] {
        const QString refusal = RightsChangeRefusal();
        if (!refusal.isEmpty()) {
            prompts::information(refusal);
            return;
        }
        allowed = true;
    });
    // Opened after guarded() has returned, so that the guard covers the rights check and not the
    // whole life of the window.
    if (allowed)
        ui::window<frmUserRights>().exec();
}
