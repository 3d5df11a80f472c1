#include "chart/ChartValidation.h"

#include "services/ProgramState.h"

#if __has_include("services/access/frmTransaction_UserValidation.h")
#include "platform/ui/WindowRegistry.h"
#include "services/access/frmTransaction_UserValidation.h"
#endif

namespace chart {

void validateUser(int postOrCancel)
{
#if __has_include("services/access/frmTransaction_UserValidation.h")
    auto &dialog = ui::window<frmTransaction_UserValidation>();
    dialog.setPostOrCancel(postOrCancel);
    dialog.exec();
#else
    Q_UNUSED(postOrCancel);
    // Without the validation dialog nobody can be validated.
    validation().ValidatedUserCode.clear();
    validation().ValidatedUserName.clear();
#endif
}

} // namespace chart
