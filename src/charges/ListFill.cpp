/*
 * Creates the list grids and fills one with a recordset's values as text, shifted one column to
 * the right.
 */
#include "charges/ListFill.h"

#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

namespace charges {

ui::FlexGrid *newList(QWidget *parent, const QString &name)
{
    auto *list = new ui::FlexGrid(parent);
    list->setObjectName(name);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

void fillList(ui::FlexGrid &grid, const db::Recordset &rs)
{
    auto hold = grid.holdUpdates();
    grid.setRows(grid.FixedRows() + std::max(1, rs.rowCount()));
    // Columns are added but not taken away: 3 fields need 4 columns, and a grid the window already
    // gave 12 keeps its 12.
    if (grid.Cols() < rs.fieldCount() + 1)
        grid.setCols(rs.fieldCount() + 1);
    for (int r = 0; r < rs.rowCount(); ++r)
        for (int c = 0; c < rs.fieldCount(); ++c)
            grid.setTextMatrix(grid.FixedRows() + r, c + 1, db::Recordset::toText(rs.valueAt(r, c)));
    if (grid.Rows() > grid.FixedRows())
        grid.setRow(grid.FixedRows());
}

} // namespace charges
