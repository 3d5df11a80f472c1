/*
 * Shows the one "Receivable Update" window and ties the caller's callbacks to it.
 */
#include "late_charges/OpenReceivableUpdate.h"

#include "late_charges/frmRecievable.h"
#include "platform/ui/WindowRegistry.h"

namespace latecharges {

void OpenReceivableUpdate(QObject *context, const std::function<void()> &closed,
                          const std::function<void()> &patientChosen)
{
    // Asked before ui::window fetches the window. Callbacks are connected only on a fresh opening,
    // so repeated calls do not stack them.
    const bool open = ui::isLoaded<frmRecievable>();
    frmRecievable &window = ui::window<frmRecievable>();
    if (!open && context && closed)
        QObject::connect(&window, &QObject::destroyed, context, [closed] { closed(); });
    if (!open && context && patientChosen)
        QObject::connect(&window, &frmRecievable::patientChosen, context, [patientChosen] { patientChosen(); });
    ui::showModeless(&window);
}

} // namespace latecharges
