/*
 * Connects each result tab of the chart to a function that makes its page. Registering creates no
 * page: the functions run when the chart calls them with its context. The release function of the
 * tabular laboratory layout is handed back to the caller in the same step.
 */
#include "results/ResultTabs.h"

#include "chart/ChartExtensions.h"
#include "results/HeartResultsPage.h"
#include "results/LaboratoryResultsPage.h"
#include "results/NeurologyResultsPage.h"
#include "results/NuclearResultsPage.h"
#include "results/PulmonaryResultsPage.h"
#include "results/RadiologyResultsPage.h"
#include "results/RehabilitationResultsPage.h"
#include "results/clsLaboratoryTabularFormat.h"

namespace results {

void registerResultTabs(ChartExtensions &chart, std::function<void()> &releaseAtShutDown)
{
    // The three radiology tabs share one page class, so the tab is captured by value to tell them
    // apart; a reference would outlive the loop variable.
    for (ResultTab tab : {ResultTab::Xray, ResultTab::Ultrasound, ResultTab::CT})
        chart.setPage(resultSlot(int(tab)), [tab](ChartContext &c) { return new RadiologyResultsPage(c, tab); });
    chart.setPage(ChartSlot::ResultLaboratory, [](ChartContext &c) { return new LaboratoryResultsPage(c); });
    chart.setPage(ChartSlot::ResultHeart, [](ChartContext &c) { return new HeartResultsPage(c); });
    chart.setPage(ChartSlot::ResultRehabilitation, [](ChartContext &c) { return new RehabilitationResultsPage(c); });
    chart.setPage(ChartSlot::ResultNuclear, [](ChartContext &c) { return new NuclearResultsPage(c); });
    chart.setPage(ChartSlot::ResultPulmonary, [](ChartContext &c) { return new PulmonaryResultsPage(c); });
    chart.setPage(ChartSlot::ResultNeurology, [](ChartContext &c) { return new NeurologyResultsPage(c); });
    // Only stored here, replacing what the caller's variable held; the caller decides when to run
    // it.
    releaseAtShutDown = releaseLabTabularFormat;
}

} // namespace results
