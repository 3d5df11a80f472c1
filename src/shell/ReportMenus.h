#pragma once

// The report commands of the main window: the Reports menu, the report items
// of the Inquiry menu and the toolbar's "Audit" and "Month" items. Each is
// one entry of a table (right, validation, period dialog, layout, parameter
// values, preview title and group tree) run by runReportCommand; the
// DR Logbook, MICU and DR Stock Monitoring commands have their own steps.

#include <QString>
#include <QStringList>

namespace reportmenus {

// Runs the report command of a menu control ("mnuCensusDetailed", ...).
// Every failure ends in the common error message; refusals show their own.
// A name that is not a report command does nothing.
void runReportCommand(const QString &control);

// The controls runReportCommand knows, in menu order.
QStringList reportControls();

// The admission or visit number the laboratory-result items read: column 2
// of the patient list's grid at its current row, as the grid holds it.
// Throws when the list is not open or the row is not in it.
QString patientListIDNum();

} // namespace reportmenus
