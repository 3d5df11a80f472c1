/*
 * Opens the charge entry window from a chart once the user's right and the gates for the patient
 * have let it through. A refusal ends the opening before the departments are read or the window is
 * touched. The header is read once from the chart and serves both the gates and the boxes copied
 * into the window. Registration ties the opening to action 5 of the chart.
 */
#include "charges/OpenDRCharges.h"

#include "charges/ChargeRevoke.h"
#include "charges/ChargeSave.h"
#include "charges/ChargeSlipPrint.h"
#include "charges/frmCharge.h"
#include "chart/ChartExtensions.h"
#include "platform/db/Connection.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/UserRights.h"
#include "services/checks/PatientChecks.h"

#include <QLabel>

namespace {

const QString Notification = QStringLiteral("Notification");

// The gates; false after a refusal, which has shown its message.
bool chargesMayBePosted(const ChartHeader &header, const ChartPatient &patient)
{
    // Set before the first gate, so it stays on in the session even when a gate then refuses.
    session().AllowReportPrint = true;
    if (IsAccountClosed(patient))
        return false;
    if (IsDepartmentCleared(header.txtId, QStringLiteral("DR"))) {
        prompts::information(QStringLiteral("Patient is already cleared by (DR Department). ")
                                 + QStringLiteral("If you have charges to make, notify the Billing staff")
                                 + QStringLiteral(" immediately for further instructions."),
                             Notification);
        return false;
    }
    if (IsOkeyDR(header.txtId)) {
        prompts::exclamation(QStringLiteral("The patient's account has been placed under cash basis ")
                                 + QStringLiteral("for ( DR Charges ) by the Billing Officer. ")
                                 + QStringLiteral("Please advice the patient/watcher to see the Billing staff immediately "
                                                  "for further instructions"),
                             Notification);
        return false;
    }
    // Refuses only when all three conditions hold. With a rate type other than A, or with the
    // parameter allowing it, the charges may be entered. The parameter is read last, when the
    // first two have already matched.
    if (IsOutPatientVisitAsGiven(header.txtId) && GetOPDRateType(header.txtId.trimmed()) == QLatin1String("A")
        && !Parameters().AllowPostChargeCashBasisPx()) {
        prompts::exclamation(QStringLiteral("The patient's OPD registration is tag as OPD Cash. ")
                                 + QStringLiteral("Please use the Cash Assessment Entry Option to enter charges."),
                             Notification);
        return false;
    }
    return true;
}

} // namespace

void OpenDRCharges(ChartContext &chart)
{
    guarded([&] {
        if (!HasUserRight(QStringLiteral("3"))) {
            prompts::information(QStringLiteral("Sorry, you don't have access right to Post Charges!"), Notification);
            return;
        }
        const ChartHeader header = chart.header();
        if (!chargesMayBePosted(header, chart.chartPatient()))
            return;
        const db::Recordset departments = sqlconnection().call(QStringLiteral("STATION..sp_DR_ChargingCodes"));
        // The first touch loads the window (its load routine runs before the header is copied).
        frmCharge &window = ui::window<frmCharge>();
        // A window that does not give up its patient is only brought up again; its departments,
        // header and patient stay as they were.
        if (!window.mayChangePatient(chart.chartPatient())) {
            ui::showModeless(&window);
            return;
        }
        for (int r = 0; r < departments.rowCount(); ++r)
            window.addDepartment(departments.textAt(r, QStringLiteral("RevenueID")),
                                 departments.textAt(r, QStringLiteral("ItemName")));
        window.lblDeptCode->setText(session().DepartmentCode);
        window.setWindowTitle(QStringLiteral("POST CHARGES"));
        window.copyHeader(header.copiedBoxes());
        window.openFor(chart.chartPatient());
        ui::showModeless(&window);
    });
}

void registerPostCharges(ChartExtensions &chart)
{
    // The lambda captures nothing: the chart comes in with each call.
    chart.actions[5] = [](ChartContext &c) { OpenDRCharges(c); };
}
