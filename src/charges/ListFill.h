#pragma once

// Shows a recordset in a list grid as the charge windows bind one: the
// recordset's columns from column 1 on (column 0 is the grid's fixed
// column), one row each, the grid's headings and widths left as the window
// set them. An empty recordset leaves one empty data row.
//
// (A generic recordset binding for every window is on its way into
// platform/ui; this one serves the charge windows until then.)

#include <QString>

class QWidget;
namespace db { class Recordset; }
namespace ui { class FlexGrid; }

namespace charges {

// A read-only list grid: whole rows are chosen, one at a time.
ui::FlexGrid *newList(QWidget *parent, const QString &name);

void fillList(ui::FlexGrid &grid, const db::Recordset &rs);

} // namespace charges
