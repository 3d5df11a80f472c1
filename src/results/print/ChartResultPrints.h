#pragma once

// The print commands of the chart's result tabs, called from the tabs'
// buttons and row clicks. Each reads the row the list has current and the
// chart's header, and hands its report to reportcalls::showReport.

namespace results {
class RadiologyResultsPage;
}

namespace results::print {

// Whether a report preview may print: user right "16" of the logged-in user.
// The radiology commands ask it on every click of their buttons.
void allowReportPrintByRight();

// X-ray, ultrasound and CT "View": the current row's result on
// "RadioResult.Rpt" in a preview; afterwards the X-ray and CT "View" buttons
// are disabled.
void viewRadiologyResult(RadiologyResultsPage &page);

} // namespace results::print
