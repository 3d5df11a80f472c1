/*
 * Sets PostOrCancel on the validation dialog before exec(), which returns only once the dialog is
 * closed.
 */
#include "chart/ChartValidation.h"

#include "platform/ui/WindowRegistry.h"
#include "services/access/frmTransaction_UserValidation.h"

#include <QMdiArea>

namespace chart {

void validateUser(int postOrCancel)
{
    auto &dialog = ui::window<frmTransaction_UserValidation>();
    dialog.setPostOrCancel(postOrCancel);
    dialog.exec();
}

} // namespace chart
