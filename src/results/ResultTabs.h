#pragma once

// Supplies the chart's nine result tabs (tabSSTab2) and hands the main window
// what it releases at shut-down (the tabular laboratory layout).

#include <functional>

struct ChartExtensions;

namespace results {

void registerResultTabs(ChartExtensions &chart, std::function<void()> &releaseAtShutDown);

} // namespace results
