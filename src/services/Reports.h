#pragma once

// The one road to the report engine: open a layout and fill it
// (PrepareReport, PrepareSubreport), then print it or preview it (ShowReport),
// all three within one handler:
//
//   PrepareReport(programFile("Reports/NurseLogs.RPT"), {hospNum, address, "A", from, to, "", ""});
//   ShowReport(false, "Nurse Log", false, true);
//
// Failures (a missing or broken layout, a database error, a value a
// parameter field refuses, nowhere to print) are thrown (report::ReportError,
// db::DbError) for the calling handler to report, as a rule through guarded().

#include "platform/report/Report.h"

#include <QString>
#include <QVariantList>

#include <memory>

namespace report { class frmReportViewer; class frmReportMedicationsheet; }

// The report last opened by PrepareReport (one slot). Emptied by a direct
// print and whenever a preview window closes.
std::shared_ptr<report::Report> &CurrentReport();

// Opens the layout for `reportPath` (a path or name ending in e.g.
// "NurseLogs.RPT"; the folder part may use either slash) as CurrentReport,
// gives it HospitalName and HospitalAddress and gives value i to its
// parameter field i + 1. Extra values are ignored; missing ones leave their
// fields without a value. When the layout cannot be opened the earlier
// CurrentReport stays.
void PrepareReport(const QString &reportPath, const QVariantList &values);

// Fills the parameter fields of the named subreport of CurrentReport the same
// way (no hospital texts).
void PrepareSubreport(const QString &subreportName, const QVariantList &values);

// Prints CurrentReport at once (printDirectly), or opens a new preview of it:
// the modal frmReportMedicationsheet (modalPreview; returns when it closes)
// or the non-modal frmReportViewer in the main window (returns at once).
// The report is filled before any window opens, so its errors come back here.
void ShowReport(bool showGroupTree, const QString &title, bool printDirectly, bool modalPreview);

// The preview ShowReport opened last (tests, and callers that bring it to front).
report::frmReportViewer *lastReportViewer();

// The text of a report as PrepareReport would fill it, without a window
// (tests and tools).
QString ReportText(const QString &reportPath, const QVariantList &values);
