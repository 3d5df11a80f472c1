#include "NeedsRequestingDoctor.h"

#include "platform/ui/FlexGrid.h"
#include "services/Parameters.h"

bool NeedsRequestingDoctor(const ui::FlexGrid *grid)
{
    const QString second = Parameters().RevenueForRequestingDoctor().trimmed();
    for (int row = 1; row < grid->Rows(); ++row) {
        const QString department = grid->TextMatrix(row, 1).trimmed();
        // An unset flag names no department: the grid's blank rows do not match it.
        if (department == QLatin1String("DR") || (!second.isEmpty() && department == second))
            return true;
    }
    return false;
}
