#include "late_charges/OpenReceivableUpdate.h"

#include "late_charges/frmRecievable.h"
#include "platform/ui/WindowRegistry.h"

namespace latecharges {

void OpenReceivableUpdate(QObject *context, const std::function<void()> &closed)
{
    const bool open = ui::isLoaded<frmRecievable>();
    frmRecievable &window = ui::window<frmRecievable>();
    if (!open && context && closed)
        QObject::connect(&window, &QObject::destroyed, context, [closed] { closed(); });
    ui::showModeless(&window);
}

} // namespace latecharges
