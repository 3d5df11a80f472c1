#pragma once

// The checks every request for a department passes before anything is added
// or opened: the user's right, the closed account, a department that has
// cleared the patient, a final discharge order, then the department's
// cash-basis flag (or, for departments without one, the closed account as
// the admission or visit record holds it). One table holds each department's
// texts; the first gate that fails shows its message and refuses.

#include <QString>

struct ChartHeader;
struct ChartPatient;

namespace orders {

// Who asks: the wording of some messages depends on it.
enum class GateCaller { ChartList, SearchButton, OtherDepartments };

// Which gate refused (None: every gate passed). Converts to true when passed.
struct GateResult {
    enum Refusal { None, UserRight, AccountClosed, DepartmentCleared, DischargeNotice, CashBasis, ClosedAccount };
    Refusal refusal = None;
    explicit operator bool() const { return refusal == None; }
};

// `otherItemName`: for a code outside the table, the other-department list
// item's name (its text without the last two characters, trimmed).
// `ticked` false (an other-department entry being unticked): only the first
// four gates run, and a final discharge order refuses without its message.
// `patient`: the chart's patient, whose account, type and approvals decide.
GateResult RequestGates(GateCaller caller, const QString &revenueId, const ChartHeader &header,
                        const ChartPatient &patient, const QString &otherItemName = QString(), bool ticked = true);

// A department as a clearance refusal names it ("Laboratory", "CT-Scan ");
// a code outside the table by `otherItemName`.
QString clearedDepartmentName(const QString &revenueId, const QString &otherItemName = QString());

// A final discharge order bars new requests (when the hospital says so);
// `tell`: with its message.
bool FinalDischargeOrderBlocks(const ChartHeader &header, bool tell = true);

}   // namespace orders
