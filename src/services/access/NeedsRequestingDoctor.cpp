#include "NeedsRequestingDoctor.h"

#include "platform/ui/FlexGrid.h"
#include "services/Parameters.h"

bool NeedsRequestingDoctor(const ui::FlexGrid *grid)
{
    const QString second = Parameters().RevenueForRequestingDoctor();
    for (int row = 1; row < grid->Rows(); ++row) {
        const QString department = grid->TextMatrix(row, 1).trimmed();
        if (department == QLatin1String("DR") || department == second)
            return true;
    }
    return false;
}
