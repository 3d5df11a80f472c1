#pragma once

namespace chart {

// Shows the patient list (modeless, in the main window), loading it first.
// The main window's `openPatientList` hook runs this.
void OpenPatientList();

} // namespace chart
