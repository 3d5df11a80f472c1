/*
 * Records the rows of a package grid in the database, one procedure call for each, and tells
 * whether the grid holds any.
 */
#include "charges/UnusedPackageItems.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"

namespace charges {

void SaveUnusedPackageItems(db::Connection &connection, const ui::FlexGrid &packageItems, const QString &idNum,
                            const QString &userCode, const QString &slipNumber)
{
    for (int r = 1; r < packageItems.Rows(); ++r) {
        auto cell = [&](int c) { return packageItems.TextMatrix(r, c).trimmed(); };
        // A row without an item is nothing the nurse left out.
        if (cell(2).isEmpty())
            continue;
        connection.call(QStringLiteral("STATION..sp_Save_PackageItems_Unused"),
                        {idNum.trimmed(), cell(7), cell(1), cell(2), cell(4), cell(5), cell(6), userCode, slipNumber});
    }
}

bool HasUnusedPackageItems(const ui::FlexGrid &packageItems)
{
    // A grid with only its heading row has Rows() of 1 and answers false before a cell is read.
    return packageItems.Rows() > 1 && !packageItems.TextMatrix(1, 1).trimmed().isEmpty();
}

} // namespace charges
