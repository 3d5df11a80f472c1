#pragma once

// The nurse's mouse on a list: real clicks on a grid's cells or headings,
// so a window hears them as it does from the nurse (Click, DblClick).

namespace ui { class FlexGrid; }

namespace testsupport {

// Clicks grid row `row`, column `col`, of `grid` (its window is shown when
// it is not yet); `twice` double-clicks. Row 0 clicks the column heading.
void clickGridRow(ui::FlexGrid &grid, int row, int col = 1, bool twice = false);

} // namespace testsupport
