/*
 * Opens the patient list without blocking the caller, with the work wrapped in guarded().
 */
#include "chart/OpenPatientList.h"

#include "chart/frmSearch.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"

#include <QMdiArea>

namespace chart {

void OpenPatientList()
{
    guarded([] { ui::showModeless(&ui::window<frmSearch>()); });
}

} // namespace chart
