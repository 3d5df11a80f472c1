/*
 * Posts the rows typed in the charge window as one slip. Refusals and dialogs come first, then a
 * single transaction checks the patient again, posts the rows and writes the unused package items.
 * What follows depends on the outcome: a save that did not go through keeps the rows, while a
 * successful one clears the entry, reads the posted list again and prints last. The dialogs pass
 * their answers on through shared state, which postingContext gathers.
 */
#include "charges/ChargeSave.h"

#include "charges/ChargeSlipPrint.h"
#include "charges/UnusedPackageItems.h"
#include "charges/frmCharge.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/access/NeedsRequestingDoctor.h"
#include "services/access/UserValidation.h"
#include "services/access/frmRequestingDoctor.h"
#include "services/charging/ChargePosting.h"
#include "services/charging/ChargingValues.h"
#include "services/charging/ChargeWindowParts.h"
#include "services/charging/ChargeSaveChecks.h"
#include "services/checks/PatientChecks.h"
#include "services/checks/SaveChecks.h"
#include "services/checks/SlipNumbers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace charges {

namespace {

const QString Notification = QStringLiteral("Notification");

// Called twice by SaveCharges: once for the confirmation and again for the posting. It has to be
// built anew the second time, because the validated user, the requesting doctor and the server
// date may have been set in between; a context kept from the first call would post old values.
charging::PostingContext postingContext(const frmCharge &window)
{
    charging::PostingContext context;
    context.HospNum = window.txtPno->text();
    context.IDNum = window.txtId->text();
    context.RoomID = window.txtRoom->text();
    context.StationCode = window.lblDeptCode->text();
    context.PatientType = window.openedFor().PatientType;
    context.UserCode = validation().ValidatedUserCode;
    context.RequestingDoctorCode = requestPrompts().RequestingDoctorCode;
    context.RequestingDoctorName = requestPrompts().RequestingDoctorName;
    context.ServerDate = session().ServerDate;
    context.NotifyZeroAmount = Parameters().NotifyZeroAmount();
    context.DoctorsMealSetting = charging::chargingValues().DoctorsMealSetting;
    context.IsAllowEditAmount = settings().IsAllowEditAmount;
    context.OnlyShowPackageCSlip = Parameters().OnlyShowPackageCSlip();
    context.DosageRequired = Parameters().ShowDosagePostMedicines();
    context.StockTest = settings().AllowZeroOnHand;
    return context;
}
} // namespace

// Used before both saving and revoking. The closed account is tested first, so a patient who is
// closed and also cleared gets only the first refusal.
bool chargesMayChange(const ChartPatient &patient, const QString &idNum)
{
    if (IsAccountClosed(patient))
        return false;
    if (IsDepartmentCleared(idNum, QStringLiteral("DR"))) {
        prompts::information(QStringLiteral("Patient is already cleared by (DR Department). ")
                                 + QStringLiteral("If you have charges to make, notify the Billing staff")
                                 + QStringLiteral(" immediately for further instructions."),
                             Notification);
        return false;
    }
    return true;
}

void SaveCharges(frmCharge &window)
{
    guarded([&] {
        clsDrug &drugs = drugComponent();   // stock rows go to its stock card
        if (!chargesMayChange(window.openedFor(), window.txtId->text()))
            return;
        auto &grid = window.entryGrid();
        if (!charging::chargesConfirmed(grid, *window.mshflexEntry, postingContext(window),
                                        QStringLiteral("Selected charges will not be saved! ") + QStringLiteral("\r\n")
                                            + QStringLiteral("Are you sure you want to save these charges?")))
            return;

        // Save is off while the doctor's dialog and the posting run, so that a second click cannot
        // start another posting of the same rows.
        QPushButton *save = window.Command1[0];
        save->setEnabled(false);
        LoadServerDate();
        // Asked before the transaction opens, so that no transaction waits for the nurse's answer.
        // The doctor chosen is picked up by the second postingContext.
        if (NeedsRequestingDoctor(window.mshflexEntry))
            ui::WindowRegistry::instance().window<frmRequestingDoctor>().exec();

        // Declared outside the block because the slip number is needed after the commit, for the
        // reprint rows and the print.
        charging::PostedSlip posted;
        const QString idNum = window.txtId->text();
        const QString name = window.txtPatient->text();
        // The window let the nurse post because she was admitted (when its
        // header showed no discharge), her account open and the station's
        // clearance not given: another workstation may have changed that since.
        const bool readAdmitted = window.txtDateDischarged->text().trimmed().isEmpty();
        const SaveOutcome outcome = runSave([&] {
            db::Connection &connection = sqlconnection();
            db::Transaction whole(connection);
            if (readAdmitted)
                requireStillAdmitted(connection, idNum, name);
            charging::requireAccountStillOpen(connection, idNum, name);
            charging::requireNotClearedMeanwhile(connection, idNum, QStringLiteral("DR"), name);
            // The checks come before the posting and in the same transaction; one that throws ends
            // the block with nothing committed.
            posted = charging::postCharges(connection, drugs, grid, postingContext(window), numbering::chargeSlipForm(idNum));
            // Needs the slip number postCharges has just returned. As both writes share the
            // transaction, a failure here also keeps the charges from being committed.
            if (grid.HasPackageRows() && charges::HasUnusedPackageItems(window.packageItems()))
                window.SaveUnusedPackageItems(posted.slipNumber);
            whole.commit();
        });
        if (outcome != SaveOutcome::Saved) {
            // Nothing was posted: the rows stay to be saved again or given up.
            save->setEnabled(true);
            // Only a change made elsewhere makes the window read again; after a plain failure it
            // already shows what the nurse needs to retry.
            if (outcome == SaveOutcome::ChangedMeanwhile)
                window.showAsStored();
            return;
        }

        // Taken before Form_Load runs, so that the slip carries the patient's details as the
        // window showed them when the charges were posted.
        const ChargeSlipHeading heading = slipHeading(window);
        window.Form_Load();
        window.txtEntry->setFocus();
        save->setEnabled(true);
        // Runs after the commit, on rows that are already stored, and is skipped when the posting
        // returned no slip number.
        if (Parameters().OnlyShowPackageCSlip() && !posted.slipNumber.isEmpty())
            sqlconnection().call(QStringLiteral("STATION..sp_DR_ReprintChargeSlip"), {posted.slipNumber});
        window.LoadPostedCharges();
        RefreshNextChargeSlip();
        // Read as the window's loading just refreshed it; last, so that a
        // slip that cannot be shown leaves the list and the number current.
        if (settings().IsPrintChargeSlip)
            printChargeSlip(posted.slipNumber, heading,
                            {validation().ValidatedUserCode, validation().ValidatedUserName, QStringLiteral("ORIGINAL COPY")});
    });
}

} // namespace charges
