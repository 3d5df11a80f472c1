#pragma once

class ChartContext;
struct ChartExtensions;

namespace discharge {

// The chart's "Send Clearance" (action button 6): the user's right "6", the
// request lists reloaded and refused while a request is pending, then the
// discharge order (frmHBPS) for the chart's patient; after it closes the
// patient-search component reads the admission or visit again.
void SendClearance(ChartContext &chart);

// "Send Clearance" as the chart loads: enabled and shown for an in-patient
// chart while the hospital sends discharge orders (DisableDcrOrder clear);
// otherwise disabled and hidden.
void SendClearanceState(ChartContext &chart);

// The chart's "Room Transfer" (action button 4): right "4" or "5", then the
// room transfer (frmDischargeMenu) for the chart's patient; once a transfer
// (or its request) is sent the chart closes without its question.
void RoomTransfer(ChartContext &chart);

// True when the chart's pending-request list, reloaded first, holds a
// request in its first data row.
bool hasPendingRequests(ChartContext &chart);

// Plugs both buttons into the chart.
void registerDischargeActions(ChartExtensions &chart);

} // namespace discharge
