/*
 * Posts the rows of the late-charge entry grid and prints their slip. SaveLateCharges builds a
 * posting context, copies the grid into a second one that holds only what is to be posted, checks
 * and confirms, then has postLateCharges write everything in one transaction. The slip's values
 * are captured after the commit but before the window is reset, and printing comes last.
 * ReprintLateChargeSlip shares the heading and layout helpers, but takes its slip from the posted
 * list.
 */
#include "late_charges/LateChargeSave.h"

#include "charges/ChargeSlipPrint.h"
#include "charges/UnusedPackageItems.h"
#include "late_charges/frmRecievable.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/access/UserValidation.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargeSaveChecks.h"
#include "services/charging/ChargeWindowParts.h"
#include "services/charging/Decimal.h"
#include "services/checks/SlipNumbers.h"
#include "services/reportcalls/ReportCall.h"
#include "wider/CurrentUser.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <optional>

namespace latecharges {

namespace {

const QString Notification = QStringLiteral("Notification");

// A row the save skips: described, with its quantity, but an amount of 0
// (or none), so it is not complete; with NotifyZeroAmount off it is neither
// refused nor posted, and the other rows are saved.
bool isSkippedZeroAmountRow(charging::ChargeEntryGrid &grid, int row)
{
    namespace col = charging::col;
    // With a description, quantity "2" and amount "0.00" the row is skipped, provided the grid
    // does not count it as complete. A row the grid does count as complete is kept, even at amount
    // 0.
    return !grid.TextMatrix(row, col::Description).trimmed().isEmpty() && !grid.TextMatrix(row, col::Quantity).isEmpty()
           && charging::Decimal::leading(grid.TextMatrix(row, col::Amount)).isZero() && !grid.IsRowComplete(row);
}

// The rows the save checks and posts: the window's grid, row for row, with
// the skipped zero-amount rows left blank (so they keep their numbers for
// the messages that name a row).
std::unique_ptr<charging::ChargeEntryGrid> rowsToPost(charging::ChargeEntryGrid &grid, bool notifyZeroAmount)
{
    // The copy shares the window grid's lookups and takes its options before any cell is filled,
    // so both grids judge rows by the same settings.
    auto posting = std::make_unique<charging::ChargeEntryGrid>(grid.lookups());
    posting->setOptions(grid.options());
    for (int r = 1; r < grid.Rows(); ++r) {
        // A new grid already has its first entry row, so rows are appended from the second on.
        // With Rows() at 4, entry rows 1 to 3 exist and two are appended.
        if (r > 1)
            posting->appendRow(grid.TextMatrix(r, charging::col::Number));
        // Skipping comes after the append, so the blank row still takes its place: if row 2 is
        // skipped, row 3 remains row 3 in the copy.
        if (!notifyZeroAmount && isSkippedZeroAmountRow(grid, r))
            continue;
        for (int c = 0; c < grid.Cols(); ++c)
            posting->setTextMatrix(r, c, grid.TextMatrix(r, c));
    }
    return posting;
}

// The save's checks on the rows it posts. The window's own rows are checked
// first, so that a zero-amount row still counts as a duplicate; a row that
// is only incomplete for its zero amount is then left to the posted rows'
// checks.
bool rowsMayBePosted(charging::ChargeEntryGrid &grid, charging::ChargeEntryGrid &posting, QWidget &gridView,
                     const charging::PostingContext &context)
{
    using Kind = charging::PostingRefusal::Kind;
    // The first check stops at one refusal. Only when that refusal is an incomplete row the save
    // would skip anyway are the copied rows checked instead, and their result, which may be no
    // refusal, replaces the first.
    std::optional<charging::PostingRefusal> refusal = charging::checkBeforePosting(grid, context);
    if (refusal && refusal->kind == Kind::Incomplete && !context.NotifyZeroAmount
        && isSkippedZeroAmountRow(grid, refusal->row))
        refusal = charging::checkBeforePosting(posting, context);
    if (!refusal)
        return true;
    // Shown on the window's grid even when the refusal came from the copy; the row number fits
    // both because they match row for row.
    charging::showPostingRefusal(grid, gridView, *refusal);
    return false;
}

} // namespace

// Fills what is known before the nurse confirms. UserCode, ServerDate and PatientName are left
// unset here, and SaveLateCharges adds them after the confirmation; postLateCharges needs the
// patient name for its invoice check.
charging::PostingContext lateChargeContext(const QString &hospNum, const QString &idNum, const QString &room)
{
    charging::PostingContext context;
    context.HospNum = hospNum;
    context.IDNum = idNum;
    context.RoomID = room;
    context.StationCode = session().DepartmentCode;
    context.PatientType = IsOutPatientVisit(idNum) ? QStringLiteral("O") : QStringLiteral("I");
    // Late charges ask for no requesting doctor.
    context.RequestingDoctorCode = QStringLiteral(" ");
    context.NotifyZeroAmount = Parameters().NotifyZeroAmount();
    context.DosageRequired = Parameters().ShowDosagePostMedicines();
    context.StockTest = settings().AllowZeroOnHand;
    return context;
}

// Works on whatever grid it is given; the save passes the copy without the skipped rows. The
// invoice check, the posting, the cleared mark and the unused package items stand or fall
// together, since the commit is the last step before returning.
charging::PostedSlip postLateCharges(db::Connection &connection, clsDrug &drug, charging::ChargeEntryGrid &grid,
                                     const charging::PostingContext &context, const ui::FlexGrid *unusedPackageItems)
{
    db::Transaction save(connection);
    // The search found the account billed and not yet invoiced.
    charging::requireNotInvoicedMeanwhile(connection, context.IDNum, context.PatientName);
    const numbering::SlipForm form = numbering::chargeSlipForm(Parameters().NewCSlipFormat(), false, QString(), false);
    const charging::PostedSlip posted = charging::postCharges(connection, drug, grid, context, form);
    // An empty slip number means nothing was posted, so the LateCharges mark is left alone. The
    // kind of stay decides which table holds the mark.
    if (!posted.slipNumber.isEmpty())
        connection.execute(IsOutPatientVisit(context.IDNum)
                               ? QStringLiteral(" Update Patient_Data..tbOutPatient  Set LateCharges = 0  Where IDNum = ?")
                               : QStringLiteral(" Update Patient_Data..tbPatient  Set LateCharges = 0  Where IDNum = ?"),
                           {context.IDNum.trimmed()});
    // Package leftovers are stored under the new slip number, so they need a posted slip, a picker
    // grid, at least one package row among the posted rows and something actually left unused.
    if (!posted.slipNumber.isEmpty() && unusedPackageItems && grid.HasPackageRows()
        && charges::HasUnusedPackageItems(*unusedPackageItems))
        charges::SaveUnusedPackageItems(connection, *unusedPackageItems, context.IDNum, context.UserCode,
                                        posted.slipNumber);
    save.commit();
    return posted;
}

// Copies the window's texts by value, so the slip survives a reset of the window. Membership,
// guarantor and account text come from the loaded patient instead of the window's fields.
LateChargeSlip slipOf(const frmRecievable &window, const QString &slipNumber, const QDateTime &postedAt)
{
    const ReceivablePatient &patient = window.receivablePatient();
    LateChargeSlip slip;
    slip.slipNumber = slipNumber;
    charges::ChargeSlipHeading &h = slip.heading;
    h.patientName = window.txtPatient->text();
    h.hospNum = window.txtPno->text();
    h.age = window.txtAge->text();
    h.sex = window.txtSex->text();
    h.room = window.txtRoom->text();
    h.idNum = window.txtId->text();
    h.doctor = window.txtDoctor2->text();
    h.membershipText = patient.SlipHeaderText;
    h.guarantor = patient.SlipGuarantor;
    h.accountText = patient.SlipAccountText;
    h.postedAt = postedAt;
    return slip;
}

std::optional<QString> lateChargeSlipLayout(bool reprint)
{
    // An original is printed without a question, always on the same layout that a reprint gets for
    // "Yes".
    if (!reprint)
        return QStringLiteral("\\Reports\\Charge_Slip_New.RPT");
    const prompts::Answer layout = prompts::eitherOr(QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper"),
                                                     QStringLiteral("Confirmation"), prompts::Icon::Information);
    // Escape chooses no layout: nothing is printed.
    if (layout == prompts::Answer::Cancel)
        return std::nullopt;
    return layout == prompts::Answer::Yes ? QStringLiteral("\\Reports\\Charge_Slip_New.RPT")
                                          : QStringLiteral("\\Reports\\Charge_Slip_BlankForm.RPT");
}

void printLateChargeSlip(const LateChargeSlip &slip, const QString &userCode, const QString &userName, bool reprint)
{
    // For a reprint this asks the nurse, so an empty result ends here before any report is built.
    const std::optional<QString> layout = lateChargeSlipLayout(reprint);
    if (!layout)
        return;
    reportcalls::showReport(charges::chargeSlipReport(
        *layout, slip.slipNumber, slip.heading,
        {userCode, userName, reprint ? QStringLiteral("REPRINTED COPY") : QStringLiteral("ORIGINAL COPY")},
        reprint ? charges::SlipPrint::Reprint : charges::SlipPrint::Original));
}

// The order matters: check, confirm, read the server date and validated user, post, capture the
// slip, reset the window, print.
void SaveLateCharges(frmRecievable &window)
{
    guarded([&] {
        charging::ChargeEntryGrid &grid = window.entryGrid();
        // Two rows are the heading and a single entry row, which is taken as nothing entered yet.
        if (grid.Rows() == 2) {
            prompts::exclamation(QStringLiteral("Can't Save a Blank Charge! Enter a Charge first."), Notification);
            window.mshflexEntry->setFocus();
            return;
        }
        charging::PostingContext context =
            lateChargeContext(window.txtPno->text(), window.txtId->text(), window.txtRoom->text());
        // With NotifyZeroAmount on, no row is skipped and this is a full copy of the grid.
        const std::unique_ptr<charging::ChargeEntryGrid> posting = rowsToPost(grid, context.NotifyZeroAmount);
        if (!rowsMayBePosted(grid, *posting, *window.mshflexEntry, context))
            return;
        if (!charging::chargesConfirmed(*posting, *window.mshflexEntry, context,
                                        QStringLiteral("Selected charge(s) will not be saved! ") + QStringLiteral("\r\n")
                                            + QStringLiteral("Are you sure you want to save this Charge(s)?")))
            return;
        LoadServerDate();
        // Read only after the confirmation above has succeeded, so that the charge carries the
        // user validated for this save.
        context.UserCode = validation().ValidatedUserCode;
        context.ServerDate = session().ServerDate;
        context.PatientName = window.txtPatient->text();
        // Declared outside the lambda so that the slip number is still at hand once runSave
        // returns.
        charging::PostedSlip posted;
        const SaveOutcome outcome = runSave([&] {
            posted = postLateCharges(sqlconnection(), drugComponent(), *posting, context, window.mshflexPackageItems);
        });
        if (outcome == SaveOutcome::ChangedMeanwhile) {
            // Invoiced meanwhile: her account takes no more late charges. The
            // rows stay in sight; another search would refuse her now.
            window.Command1[0]->setEnabled(false);
            window.LoadPostedCharges();
        }
        // Every outcome but Saved leaves the entered rows in the window.
        if (outcome != SaveOutcome::Saved)
            return;

        // The slip prints what the window showed when it was saved.
        const LateChargeSlip slip = slipOf(window, posted.slipNumber, context.ServerDate);
        window.Form_Load();
        window.txtEntry->setFocus();
        window.LoadPostedCharges();
        RefreshNextChargeSlip();
        // Printing follows the commit, so trouble with the report cannot undo the posted charges.
        if (settings().IsPrintChargeSlip && !posted.slipNumber.isEmpty())
            printLateChargeSlip(slip, validation().ValidatedUserCode, validation().ValidatedUserName, false);
    });
}

void ReprintLateChargeSlip(frmRecievable &window)
{
    guarded([&] {
        // Only the heading of slipOf is used here, which is why the slip number and posting time
        // are passed empty. The layout question and the list reload are handed over as callbacks.
        charges::reprintPostedSlip(*window.mshflexList, window.txtId->text(), slipOf(window, QString(), {}).heading,
                                   [] { return lateChargeSlipLayout(true); }, [&window] { window.LoadPostedCharges(); });
    });
}

} // namespace latecharges
