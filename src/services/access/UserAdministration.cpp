#include "UserAdministration.h"

#include "frmUserLogs.h"
#include "frmUserRights.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "wider/CurrentUser.h"

#include <QMdiArea>   // WindowRegistry.h returns one

void OpenUserLogs()
{
    ui::window<frmUserLogs>().exec();
}

void OpenUserSettings()
{
    clsCurrentUser *user = session().CurrentUser;
    if (user && user->checkusersettings()) {
        ui::window<frmUserRights>().exec();
        return;
    }
    prompts::show(QStringLiteral("Invalid Password."), prompts::Buttons::Ok, prompts::Icon::Critical,
                  QStringLiteral("Warning"));
}
