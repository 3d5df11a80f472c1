#pragma once

#include <QString>

namespace db { class Connection; }
namespace ui { class FlexGrid; }

namespace charges {

// The package picker leaves the items a nurse did not charge in the caller's
// hidden package grid (columns: 1 item, 2 revenue, 4 description, 5
// quantity, 6 amount, 7 location). Records each row as unused under the
// slip the package was charged on, inside the caller's transaction.
void SaveUnusedPackageItems(db::Connection &connection, const ui::FlexGrid &packageItems, const QString &idNum,
                            const QString &userCode, const QString &slipNumber);

// Whether the grid holds items left out of a package (its first row is filled).
bool HasUnusedPackageItems(const ui::FlexGrid &packageItems);

} // namespace charges
