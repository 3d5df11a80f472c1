/*
 * Takes back one posted charge picked in the charge window's list. The row is copied into a
 * PostedCharge, and cheap refusals come first, then the nurse's confirmation, her validation, the
 * rights and the supervisor. Only after the last dialog is the context filled and the revocation
 * written in one transaction, which repeats the account and clearance checks. The dialogs leave
 * their answers in the shared validation() state, so the order in which it is read matters.
 */
#include "charges/ChargeRevoke.h"

#include "charges/ChargeSave.h"
#include "charges/ChargeSlipPrint.h"
#include "charges/frmCharge.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/UserRights.h"
#include "services/access/UserValidation.h"
#include "services/charging/ChargeRevocation.h"
#include "services/charging/ChargeSaveChecks.h"
#include "services/charging/ChargeWindowParts.h"
#include "services/charging/Decimal.h"
#include "services/checks/CatalogueLookups.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace charges {

namespace {

const QString Notification = QStringLiteral("Notification");

} // namespace

// The cells are listed in the field order of PostedCharge. All of them are text, so two swapped
// columns would still compile and put a value in the wrong field.
charging::PostedCharge postedChargeAt(const ui::FlexGrid &list, int row)
{
    auto cell = [&](int column) { return column < list.Cols() ? list.TextMatrix(row, column) : QString(); };
    return {cell(PostedColumn::Department), cell(PostedColumn::ItemCode), cell(PostedColumn::Description),
            cell(PostedColumn::Quantity),   cell(PostedColumn::Amount),   cell(PostedColumn::ChargeSlip),
            cell(PostedColumn::Location),   cell(PostedColumn::Package),  cell(PostedColumn::Dosage)};
}

void RevokeCharge(frmCharge &window)
{
    guarded([&] {
        const ui::FlexGrid &list = *window.mshflexList;
        // The charge the nurse picked, never the row the list's cursor rests on.
        const int row = charging::pickedPostedRow(list, QStringLiteral("charge to revoke"));
        // Row 0 means that no charge was picked; a row without an item code has nothing to revoke.
        if (row == 0 || list.TextMatrix(row, PostedColumn::ItemCode).trimmed().isEmpty())
            return;
        const charging::PostedCharge charge = postedChargeAt(list, row);
        const QString idNum = window.txtId->text();
        const bool packageItem = !charge.Package.trimmed().isEmpty();
        // Switches on two rules for this site alone: the zero-amount test for package items and
        // the need for right "38".
        const bool packageSite = settings().SiteCode == QLatin1String("HOJIX");

        if (!chargesMayChange(window.openedFor(), idNum))
            return;
        if (Parameters().NoPackageItemExclude() && packageItem) {
            prompts::information(QStringLiteral("Sorry, you are not allowed to revoke package items."), Notification);
            return;
        }
        // At this site a package item with a zero amount counts as revoked already: "0.00" is
        // refused here, while "150.00" goes on to the next checks.
        if (packageSite && packageItem && charging::Decimal::leading(charge.Amount).isZero()) {
            prompts::information(QStringLiteral("Sorry, this package is already revoked."), Notification);
            return;
        }
        window.cmdOption[0]->setEnabled(false);
        window.cmdOption[1]->setEnabled(true);

        db::Connection &connection = sqlconnection();
        // Asks the database what is left of the charge, as the list may be old. A standing amount
        // of 0 or less is refused and 0.01 passes; when there is no figure at all, the revocation
        // goes on.
        const auto standing = charging::standingAmount(connection, idNum, charge);
        if (standing && *standing <= 0) {
            prompts::critical(QStringLiteral("Can't cancel this charge. The Total Amount is already Zero!"), Notification);
            return;
        }
        const QString question = QStringLiteral("Are you sure you want to revoke ") + charge.Description + QLatin1Char('?');
        if (!prompts::question(question, QString()))   // no title of its own: the program's
            return;
        // A successful validation fills validation() with the user code and the remarks read
        // below. The question is passed along so that it can be asked again if the validation is
        // given up.
        if (!validateOrAskAgain(QStringLiteral("Selected charge was not revoked. ") + QStringLiteral("\r\n") + question,
                                QStringLiteral("Confirmation"), ValidationFor::Cancellation))
            return;
        // The reason typed now is what the revocation keeps; the supervisor's
        // dialog below has remarks of its own.
        const QString reason = validation().ValidationRemarks;
        // Copied before the supervisor's dialog, like the reason, so that the revocation is
        // recorded under the user who validated it. Right "22" is tested for that user.
        const QString userCode = validation().ValidatedUserCode;
        if (!HasUserRight(QStringLiteral("22"), userCode)) {
            prompts::information(QStringLiteral("Sorry, you don't have access right to revoke charges."), Notification);
            return;
        }
        if (packageSite && !HasUserRight(QStringLiteral("38"))) {
            prompts::information(QStringLiteral("Sorry, you are not allowed to revoke packages."), Notification);
            return;
        }
        if (!charging::supervisorAllowsCancellation(QStringLiteral("Selected charge(s) will not be revoked! ")
                                                    + QStringLiteral("\r\n")
                                                    + QStringLiteral("Are you sure you want to revoke this charge?")))
            return;

        // Read after the last dialog, so that the time the nurse spent answering does not make the
        // revocation's date too early.
        LoadServerDate();
        charging::RevocationContext context;
        context.HospNum = window.txtPno->text();
        context.IDNum = idNum;
        // The room follows the patient: an admission's room, a visit's "OPD/ER".
        context.RoomID = IsOutPatientVisit(idNum) ? QStringLiteral("OPD/ER") : window.txtRoom->text();
        context.PatientType = window.openedFor().PatientType;
        context.UserCode = userCode;
        context.Remarks = reason;
        // Read only now, after the supervisor's step, unlike the user code and the reason, which
        // were copied before it.
        context.SupervisorCode = validation().SupervisorCode;
        context.ARCode = GetARCode(charge.RevenueID, QStringLiteral("DR"), QStringLiteral("2"));
        context.StationCode = window.lblDeptCode->text();
        context.ServerDate = session().ServerDate;
        context.PatientName = window.txtPatient->text();
        // Commit is the last step: a check or a write that throws leaves the block before it, and
        // the revocation is not committed. The checks share the transaction with the write, so no
        // dialog comes between them.
        const SaveOutcome outcome = runSave([&] {
            db::Transaction revocation(connection);
            // The gates above read the account open and the patient not cleared.
            charging::requireAccountStillOpen(connection, idNum, context.PatientName);
            charging::requireNotClearedMeanwhile(connection, idNum, QStringLiteral("DR"), context.PatientName);
            charging::revokeCharge(connection, drugComponent(), charge, context);
            revocation.commit();
        });
        // After a failure the list is left as it is, so the same charge can be tried again.
        if (outcome == SaveOutcome::Failed)
            return;
        // Revoked (the bill is smaller now, and so is what the fund leaves of
        // it), or changed meanwhile elsewhere: the window shows what is stored.
        window.showAsStored();
    });
}

} // namespace charges
