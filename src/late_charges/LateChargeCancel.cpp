/*
 * Cancels one posted late charge picked in the window's list. CancelLateCharge runs a chain of
 * checks and questions, each of which can end it with nothing written, then gathers a
 * RevocationContext from the window, the session and the validated user. revokeLateCharge then
 * does the writing inside runSave. The validation object is shared state: its user code and
 * remarks are copied out before the supervisor is asked, and its supervisor code is read only
 * afterwards.
 */
#include "late_charges/LateChargeCancel.h"

#include "charges/ChargeRevoke.h"
#include "late_charges/frmRecievable.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/UserRights.h"
#include "services/access/UserValidation.h"
#include "services/charging/ChargeSaveChecks.h"
#include "services/charging/ChargeWindowParts.h"
#include "services/checks/CatalogueLookups.h"

#include <QLineEdit>
#include <QPushButton>

namespace latecharges {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString NothingStands = QStringLiteral("Can't cancel these Charges. The Total Amount is already zero!");

// An amount that could not be found is not treated as zero: 0 or -5 gives true, 150 gives false,
// and an empty optional gives false, so the cancellation goes on.
bool standsNoMore(const std::optional<double> &standing)
{
    return standing && *standing <= 0;
}

} // namespace

void revokeLateCharge(db::Connection &connection, clsDrug &drug, const charging::PostedCharge &charge,
                      const charging::RevocationContext &context)
{
    // The transaction opens before the invoice check, so check and reversal belong to one unit. A
    // throw from either call skips the commit.
    db::Transaction cancellation(connection);
    // The search found the account billed and not invoiced.
    charging::requireNotInvoicedMeanwhile(connection, context.IDNum, context.PatientName);
    charging::revokeCharge(connection, drug, charge, context);
    cancellation.commit();
}

void CancelLateCharge(frmRecievable &window)
{
    guarded([&] {
        // The two buttons are switched before any check, so they stay switched when a later step
        // returns early.
        window.cmdOption[0]->setEnabled(false);
        window.cmdOption[1]->setEnabled(true);
        const ui::FlexGrid &list = *window.mshflexList;
        if (!list.isEnabled())
            return;
        // The charge the nurse picked, never the row the list's cursor rests on.
        const int row = charging::pickedPostedRow(list, QStringLiteral("charge to revoke"));
        // Row 0 means that no charge was picked.
        if (row == 0)
            return;
        const charging::PostedCharge charge = charges::postedChargeAt(list, row);
        if (charge.ItemID.trimmed().isEmpty())
            return;
        const QString idNum = window.txtId->text();
        db::Connection &connection = sqlconnection();
        // Asked before the nurse has to confirm and validate, so that a charge already at zero
        // costs her no typing.
        if (standsNoMore(charging::standingAmount(connection, idNum, charge))) {
            prompts::critical(NothingStands, Notification);
            return;
        }
        // No title of its own: the program's.
        if (!prompts::question(QStringLiteral("Are you sure you want to revoke this charge?"), QString()))
            return;
        if (!validateOrAskAgain(QStringLiteral("Selected charge(s) will not be cancelled! ") + QStringLiteral("\r\n")
                                    + QStringLiteral("Are you sure you want to cancel this Charge(s)?"),
                                QStringLiteral("Confirmation"), ValidationFor::Cancellation))
            return;
        // The reason typed now is what the cancellation keeps; the
        // supervisor's dialog has remarks of its own.
        const QString reason = validation().ValidationRemarks;
        const QString userCode = validation().ValidatedUserCode;
        // The right is looked up for the user who just validated, who need not be the one logged
        // in at the station.
        if (!HasUserRight(QStringLiteral("22"), userCode)) {
            prompts::information(QStringLiteral("Sorry, you don't have access right to Cancel Charge(s)!"), Notification);
            return;
        }
        if (!charging::supervisorAllowsCancellation(QStringLiteral("Selected charge(s) will not be cancelled! ")
                                                    + QStringLiteral("\r\n")
                                                    + QStringLiteral("Are you sure you want to Cancel this Charge(s)?")))
            return;

        // Must come before session().ServerDate is read for the context below.
        LoadServerDate();
        const ReceivablePatient &patient = window.receivablePatient();
        const bool visit = IsOutPatientVisit(idNum);
        charging::RevocationContext context;
        context.HospNum = window.txtPno->text();
        context.IDNum = idNum;
        // An out-patient visit gets the fixed text "OPD/ER". An in-patient gets the loaded
        // patient's room, or the room shown in the window when the loaded one is empty.
        context.RoomID = visit ? QStringLiteral("OPD/ER") : (patient.RoomID.isEmpty() ? window.txtRoom->text() : patient.RoomID);
        context.PatientType = visit ? QStringLiteral("O") : QStringLiteral("I");
        context.UserCode = userCode;
        context.Remarks = reason;
        context.SupervisorCode = validation().SupervisorCode.trimmed();
        context.ARCode = GetARCode(charge.RevenueID.trimmed(), QStringLiteral("DR"), QStringLiteral("2"));
        context.StationCode = session().DepartmentCode;
        context.ServerDate = session().ServerDate;
        context.PatientName = window.txtPatient->text();
        // A failed save leaves the list as it is; the other outcomes go on to the reload.
        if (runSave([&] { revokeLateCharge(connection, drugComponent(), charge, context); }) == SaveOutcome::Failed)
            return;
        // Cancelled, or cancelled meanwhile elsewhere: the list shows the charges as they stand.
        window.LoadPostedCharges();
    });
}

} // namespace latecharges
