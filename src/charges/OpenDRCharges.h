#pragma once

class ChartContext;
struct ChartExtensions;

// The chart's "Post Charges" (action button 5): the user's right "3", then
// the charge-entry gates in their order (account closed, the station has
// cleared the patient, the station's charges under cash basis, an OPD cash
// visit), then the department list, the caption and the header copied into
// frmCharge, shown modelessly.
void OpenDRCharges(ChartContext &chart);

// Plugs "Post Charges" into the chart.
void registerPostCharges(ChartExtensions &chart);
