#pragma once

// The print commands of the chart's result tabs, called from the tabs'
// buttons and row clicks. Each reads the row the list has current and the
// chart's header, and hands its report to reportcalls::showReport.

class Labresultviewer;

namespace results {
class LaboratoryResultsPage;
class NeurologyResultsPage;
class PulmonaryResultsPage;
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

// The program-wide laboratory-result viewer, printing its results as the
// station prints its reports (reportcalls::showReport). Throws when the
// program has none.
Labresultviewer &labResultViewer();

// "View Result Per Exam" (0) and "View Result Per ChargeSlip" (1): the
// laboratory-result viewer for the current row's request or the charge slip
// of the row clicked last.
void viewLabResult(LaboratoryResultsPage &page, int index);

// A click on a row of the tabular view: after "View Graph?", the trend of
// that examination over the stay ("LaboratoryResult_InTabularFormat_Graph.rpt").
// Section titles and rows without normal values offer nothing.
void viewLabGraph(LaboratoryResultsPage &page);

// Neurology "View": the current row's tracing by its file number, an EEG
// (section "A") or the EMG and NCV report with its two data subreports.
void viewNeurologyResult(NeurologyResultsPage &page);

// Pulmonary "View": a blood-gas result (form type "A") on "ABGResult.Rpt";
// any other form prints nothing.
void viewPulmonaryResult(PulmonaryResultsPage &page);

} // namespace results::print
