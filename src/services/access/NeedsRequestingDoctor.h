#pragma once

namespace ui { class FlexGrid; }

// True when a row of a charge or assessment entry grid (department code in
// column 1, data from grid row 1) needs a requesting doctor: its trimmed
// department is "DR" or the RevenueForRequestingDoctor flag's text (when the
// flag is set). A row without a department never counts.
bool NeedsRequestingDoctor(const ui::FlexGrid *grid);
