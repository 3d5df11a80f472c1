/*
 * Saves, prints, reprints and revokes assessments for people without an admission, using "CASH"
 * where a chart patient has hospital and admission numbers. A save runs from the window's checks
 * through a filled AssessmentContext to saveAssessmentRows, and the number it returns drives the
 * slip. Reprint and revoke start from the current row of the window's list instead, and read that
 * list again when its state may have changed. The person's name is kept with the stored rows,
 * which is where a reprint finds it.
 */
#include "assessments/WalkInAssessment.h"

#include "assessments/AssessmentStatus.h"
#include "assessments/CashAssessmentSave.h"
#include "assessments/frmAssessmentEntry.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/access/NeedsRequestingDoctor.h"
#include "services/access/frmRequestingDoctor.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargeItemPricing.h"
#include "services/checks/SlipNumbers.h"
#include "services/numbering/AssessmentNumbering.h"
#include "services/reportcalls/ReportCall.h"
#include "wider/CurrentUser.h"

#include <QLineEdit>
#include <QPushButton>

namespace assessments {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Cash = QStringLiteral("CASH");

} // namespace

charging::PricingRules walkInPricingRules()
{
    charging::PricingRules r = charging::PricingRules::walkIn();
    r.typedItemMissingMessage = QStringLiteral("Code Not Exists!");
    // Copied from the typed message, so it must follow the line that sets it. The message for a
    // repeated picked item depends on its typed one in the same way.
    r.pickedItemMissingMessage = r.typedItemMissingMessage;
    r.inactiveItemMessage = QStringLiteral("Record is inactive...please reenter...");
    r.inactiveOnlyWhenTyped = false;
    r.typedItemRepeatedMessage = QStringLiteral("Can't charge the same Medicine/Supply !");
    r.pickedItemRepeatedMessage = r.typedItemRepeatedMessage;
    r.repeatedServiceMessage = QStringLiteral("Can't charge the same Service !");
    r.amountNotPositiveMessage = QStringLiteral("Amoount should be greater than Zero!");
    r.amountBelowMinimumMessage = QStringLiteral("Total Amount should be greater than or equal to QTY * Unit Price!");
    // A refused quantity hides the editor: the nurse clicks the cell to type again.
    r.quantityRefusalHidesEditor = true;
    // An assessment takes nothing from stock: no stock is asked for.
    r.allowZeroOnHand = false;
    return r;
}

// The order is what ties a value to its place on the slip, so the empty eighth value must stay.
// The time is on the twelve-hour clock: 14:05:09 on 3 February 2024 gives "02/03/2024" as the
// second value and "02:05:09 PM" as the seventh.
QVariantList walkInSlipValues(const QString &number, const QString &name, const QDateTime &at, const QString &stationName)
{
    return {number, at.toString(QStringLiteral("MM/dd/yyyy")), name, Cash, Cash, QStringLiteral("ER/OPD"),
            at.toString(QStringLiteral("hh:mm:ss AP")), QString(), stationName};
}

void printWalkInSlip(const QString &number, const QString &name, bool reprint, const std::optional<ListedAssessment> &listed)
{
    if (number.trimmed().isEmpty())
        return;
    // The rows are readied before the report opens. When `listed` is given and the assessment was
    // revoked since, this throws and no slip is shown.
    readyAssessmentPrint(sqlconnection(), number, listed);
    // Date and time come from the session's ServerDate when this runs, not from the assessment's
    // stored rows.
    reportcalls::showReport({QStringLiteral("\\Reports\\Assessment_Slip.RPT"),
                             walkInSlipValues(number, name, session().ServerDate, patient().StationName), false,
                             reprint ? QStringLiteral("Reprint Assessment Slip") : QStringLiteral("Print Assessment Slip")});
}

// MAX folds the rows of one assessment into a single name, and as an aggregate it yields one
// record even when no row matches. The IDNum condition keeps a chart patient's assessment from
// lending its name to a walk-in slip.
QString walkInName(const QString &number)
{
    // The list shows what was charged, not whom: the name is the one kept
    // with the assessment's rows (none for rows saved before it was kept).
    const db::Recordset rs = sqlconnection().query(
        QStringLiteral("SELECT MAX(PatientName) AS PatientName FROM STATION..tbDRAssessment WHERE AssessNum = ? AND IDNum = 'CASH'"),
        {number});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("PatientName")).trimmed();
}

// All refusals come before the server date is loaded and the doctor is asked, so a refused save
// leaves both untouched and the typed rows in place. Exceptions thrown by the save itself go to
// `guarded`.
void SaveWalkInAssessment(frmAssessmentEntry &window)
{
    guarded([&] {
        if (window.txtName->text().isEmpty()) {
            prompts::exclamation(QStringLiteral("Please enter the patient`s name!"), Notification);
            window.txtName->setFocus();
            return;
        }
        charging::ChargeEntryGrid &grid = window.entryGrid();
        // This pass runs ahead of checkBeforeSaving so that an item without a quantity is named by
        // its description, in the walk-in's own words.
        for (int r = 1; r < grid.Rows(); ++r) {
            const QString description = grid.TextMatrix(r, charging::col::Description);
            if (!description.isEmpty() && grid.TextMatrix(r, charging::col::Quantity).isEmpty()) {
                prompts::information(QStringLiteral("Please enter quantity to request for ") + description + QStringLiteral("."),
                                     Notification);
                grid.HideEditor();
                grid.setEditorText(QString());
                return;
            }
        }
        // A blank grid gets the text written here, not the refusal's own, and only a refusal that
        // names a row moves the current cell. refusal->row is -1 when no row is named, so it must
        // not be used in the blank case.
        if (const auto refusal = checkBeforeSaving(grid)) {
            if (refusal->blank) {
                prompts::exclamation(QStringLiteral("Can't save a blank charge! Please enter charges first."), Notification);
            } else {
                prompts::information(refusal->text, Notification);
                grid.setCurrentCell(refusal->row, charging::col::Department);
            }
            return;
        }
        // The date and the requesting doctor must be settled before the context is filled below,
        // because the context copies both from shared session state.
        LoadServerDate();
        if (NeedsRequestingDoctor(window.mshflexEntry))
            ui::window<frmRequestingDoctor>().exec();

        const clsCurrentUser *user = session().CurrentUser;
        AssessmentContext context;
        // The same "CASH" is what walkInName filters on and what reprint and revoke pass as the
        // admission, so these have to change together. The context's gates stay at their defaults,
        // since a walk-in has no stay to compare.
        context.HospNum = Cash;
        context.IDNum = Cash;
        context.PatientName = window.txtName->text();
        // Without a current user the rows are saved under an empty user code.
        context.UserCode = user ? user->EmployeeCode : QString();
        context.RequestingDoctorCode = requestPrompts().RequestingDoctorCode;
        context.RequestingDoctorName = requestPrompts().RequestingDoctorName;
        context.ServerDate = session().ServerDate;
        context.form = numbering::walkInAssessmentForm();
        const QString number = saveAssessmentRows(sqlconnection(), grid, context);
        // An empty number means that nothing was written. Returning before Form_Load keeps the
        // name and rows on screen for another try.
        if (number.isEmpty()) {
            refuseWithoutCounter();
            return;
        }
        // Copied before Form_Load sets the window up again, because the slip further down still
        // needs the name.
        const QString name = window.txtName->text();
        window.Form_Load();
        window.txtEntry->setFocus();
        // The walk-in took the charge slips' own counter: the main window shows the next one.
        RefreshNextChargeSlip();
        // Printing comes last and through printSavedSlip because the rows are already committed: a
        // failing slip must not look like a failed save.
        printSavedSlip(number, [&] { printWalkInSlip(number, name, false); });
    });
}

void ReprintWalkInAssessment(frmAssessmentEntry &window)
{
    guarded([&] {
        const ui::FlexGrid &list = *window.mshflexList;
        const int row = list.Row();
        // With no row chosen, or a heading row current, there is nothing to reprint.
        if (row < list.FixedRows() || row >= list.Rows())
            return;
        const QString number = list.TextMatrix(row, ListColumn::Number).trimmed();
        // A row the list shows revoked is reprinted as ever (its slip lists no
        // rows); one the list shows open must still be so.
        std::optional<ListedAssessment> listed;
        if (list.TextMatrix(row, ListColumn::Status).trimmed() != QLatin1String("REVOKED"))
            listed = ListedAssessment{Cash, list.TextMatrix(row, ListColumn::Key)};
        // ChangedMeanwhile means the list showed the assessment as open when it no longer is, so
        // the list is read again to show its present status.
        if (runSave([&] { printWalkInSlip(number, walkInName(number), true, listed); }) == SaveOutcome::ChangedMeanwhile)
            window.LoadAssessmentList();
    });
}

// The four texts are taken by position: already processed, already revoked, no right to revoke,
// and the question asked when the revoke is not carried through. The callback lets the shared
// revoke code refresh this window's list.
void RevokeWalkInAssessment(frmAssessmentEntry &window)
{
    guarded([&] {
        const RevokeTexts texts{
            QStringLiteral("Can't Revoke this Assessment! It is already been PROCESSED BY the CASHIER.."),
            QStringLiteral("Can't Revoke this Assessment! It is already been REVOKED.."),
            QStringLiteral("Sorry, you don't have access right to revoke this assessment!"),
            QStringLiteral("Selected Assessment(s) were not revoked! ") + QStringLiteral("\r\n")
                + QStringLiteral("Are you sure you want to revoke this assessment?")};
        revokeListedAssessment(*window.mshflexList, *window.cmdOption[1], Cash, texts,
                               [&window] { window.LoadAssessmentList(); });
    });
}

} // namespace assessments
