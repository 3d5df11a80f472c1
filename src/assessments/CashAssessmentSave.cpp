/*
 * Turns the typed rows of a cash assessment into stored ones under a single assessment number,
 * then reloads the window and prints the slip. SaveCashAssessment leads the way: check the rows,
 * ask, validate the user, fetch the server's date and the requesting doctor, store, finish. Those
 * steps leave their results in shared state (validation(), session(), requestPrompts()), so
 * assessmentContext must be called after them. All rows go into one transaction, while reloading
 * and printing come after its commit and cannot undo it. The helpers take a ChartAssessmentWindow
 * and callbacks, so they are not tied to the cash window.
 */
#include "assessments/CashAssessmentSave.h"

#include "assessments/AssessmentSlip.h"
#include "assessments/ChartAssessmentWindow.h"
#include "assessments/frmCashAssessment.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/access/NeedsRequestingDoctor.h"
#include "services/access/UserValidation.h"
#include "services/access/frmRequestingDoctor.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargePosting.h"
#include "services/numbering/AssessmentNumbering.h"

#include <QLineEdit>

namespace assessments {

namespace col = charging::col;

namespace {

const QString Notification = QStringLiteral("Notification");


} // namespace

// Looks at every row below the heading and skips the empty ones. With row 1 complete, row 2 begun
// as "X-RAY", row 3 empty and row 4 begun without a description, the text reads "Not complete: row
// 2 (X-RAY), row 4." and the refusal carries row 2.
std::optional<AssessmentRefusal> checkBeforeSaving(charging::ChargeEntryGrid &grid)
{
    QStringList incomplete;
    int first = -1;
    bool anyEntry = false;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!grid.HasAnyEntry(r))
            continue;
        anyEntry = true;
        if (grid.IsRowComplete(r))
            continue;
        // A row begun but not finished would otherwise drop silently out of
        // the assessment the patient pays.
        const QString description = grid.TextMatrix(r, col::Description).trimmed();
        incomplete << (description.isEmpty() ? QStringLiteral("row %1").arg(r)
                                             : QStringLiteral("row %1 (%2)").arg(r).arg(description));
        // Only the first incomplete row is kept; showRefusal puts the cursor there.
        if (first < 0)
            first = r;
    }
    // The -1 is no valid row, so a blank refusal must be told by its flag; showRefusal tests that
    // before it uses the row.
    if (!anyEntry)
        return AssessmentRefusal{true, QStringLiteral("Can't save a blank charge! Please enter a charge first."), -1};
    if (!incomplete.isEmpty())
        return AssessmentRefusal{false,
                                 QStringLiteral("Not complete: ") + incomplete.join(QStringLiteral(", "))
                                     + QStringLiteral(".\r\nPlease complete or delete the row(s) before saving."),
                                 first};
    return std::nullopt;
}

void showRefusal(const AssessmentRefusal &refusal, charging::ChargeEntryGrid &grid, QWidget &entryGrid)
{
    if (refusal.blank) {
        prompts::exclamation(refusal.text, Notification);
        entryGrid.setFocus();
    } else {
        prompts::information(refusal.text, Notification);
        grid.setCurrentCell(refusal.row, col::Department);
    }
}

AssessmentContext assessmentContext(const ChartAssessmentWindow &window, const numbering::SlipForm &form)
{
    AssessmentContext context;
    context.HospNum = window.txtPno->text();
    context.IDNum = window.txtId->text();
    context.PatientName = window.txtPatient->text();
    context.gates.idNum = context.IDNum;
    context.gates.name = context.PatientName;
    // A discharge date that is empty or only spaces counts as still admitted. The gates hold what
    // the window showed, for saveAssessmentRows to compare with the database.
    context.gates.admitted = window.txtDateDischarged->text().trimmed().isEmpty();
    context.UserCode = validation().ValidatedUserCode;
    context.RequestingDoctorCode = requestPrompts().RequestingDoctorCode;
    context.RequestingDoctorName = requestPrompts().RequestingDoctorName;
    context.ServerDate = session().ServerDate;
    context.form = form;
    return context;
}

// Stores the complete rows and returns their number, or an empty string when no number could be
// taken; in that case it leaves before any row is written or committed.
QString saveAssessmentRows(db::Connection &connection, charging::ChargeEntryGrid &grid, const AssessmentContext &context,
                           const ExtraRowValues &extraValues)
{
    db::Transaction save(connection);
    // Checked inside the transaction and ahead of the numbering, so a patient whose stay has
    // changed is stopped before a number is taken or a row written.
    logbook::requireStillAsGated(connection, context.gates);
    const QString number = numbering::takeAssessmentNumber(connection, context.form).trimmed();
    if (number.isEmpty())
        return {};
    for (int r = 1; r < grid.Rows(); ++r) {
        // After checkBeforeSaving has passed, the rows skipped here are the empty ones.
        if (!grid.IsRowComplete(r))
            continue;
        // The values go to the procedure by position, so their order must match its parameters;
        // extraValues adds its own from the thirteenth on.
        QVariantList values{context.HospNum, context.IDNum, context.PatientName, context.ServerDate,
                            grid.TextMatrix(r, col::ItemCode), grid.TextMatrix(r, col::Quantity), number,
                            grid.TextMatrix(r, col::Amount), context.UserCode, grid.TextMatrix(r, col::Department),
                            context.RequestingDoctorCode, context.RequestingDoctorName};
        if (extraValues)
            values += extraValues(r);
        connection.call(QStringLiteral("STATION..sp_DR_AssessmentEntry"), values);
        // Written in the same transaction as its row, so neither is committed without the other.
        charging::saveOxygenReading(connection, grid, r, context.IDNum, number, context.UserCode);
    }
    save.commit();
    return number;
}

void refuseWithoutCounter()
{
    prompts::critical(QStringLiteral("The assessment was not saved: the station has no slip counter. "
                                     "Please contact EDP for further assistance."),
                      Notification);
}

// Catches the printing error here because the assessment is already committed: passed on, it would
// look like a failed save and invite a second one. The message therefore names the number and the
// way to reprint.
void printSavedSlip(const QString &number, const std::function<void()> &print)
{
    try {
        print();
    } catch (const std::exception &e) {
        prompts::information(QStringLiteral("Assessment ") + number
                                 + QStringLiteral(" was saved. Only its slip could not be printed:\r\n\r\n")
                                 + ErrorDescription(e)
                                 + QStringLiteral("\r\n\r\nTo print it, click the assessment in the list of "
                                                  "assessments entered, then Reprint."),
                             Notification);
    }
}

// Tells two failures apart: nullopt means the save did not go through, while an empty string means
// it ran but got no number, which finishSave reports.
std::optional<QString> runAssessmentSave(ChartAssessmentWindow &window, const std::function<QString()> &save)
{
    QString number;
    const SaveOutcome outcome = runSave([&] { number = save(); });
    if (outcome == SaveOutcome::ChangedMeanwhile)
        window.showStayAsStored();
    if (outcome != SaveOutcome::Saved)
        return std::nullopt;
    return number;
}

void finishSave(ChartAssessmentWindow &window, const QString &number, const QString &remarks, bool modalSlip)
{
    // Returns before the reload, so the typed rows stay in the grid.
    if (number.isEmpty()) {
        refuseWithoutCounter();
        return;
    }
    // Heading and user are copied before Form_Load, so that the slip does not depend on what the
    // reload leaves in the window or in the validation.
    const charges::ChargeSlipHeading heading = charges::slipHeading(window);
    const QString userCode = validation().ValidatedUserCode;
    const QString userName = validation().ValidatedUserName;
    window.Form_Load();
    window.txtEntry->setFocus();
    // The list first, so that a slip that cannot be shown leaves it current.
    window.LoadAssessmentList();
    if (settings().IsPrintChargeSlip)
        printSavedSlip(number, [&] {
            printAssessmentSlip(number, heading, userCode, userName, SlipCopy::Original, remarks, modalSlip);
        });
}

void SaveCashAssessment(frmCashAssessment &window)
{
    guarded([&] {
        charging::ChargeEntryGrid &grid = window.entryGrid();
        if (const auto refusal = checkBeforeSaving(grid)) {
            showRefusal(*refusal, grid, *window.mshflexEntry);
            return;
        }
        if (!prompts::question(QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the "
                                              "Department Code and the Item Code of the Procedure/Item.")
                                   + QStringLiteral("\n\r") + QStringLiteral("Do you want to proceed in saving these charge(s)?"),
                               QStringLiteral("Important Message"), prompts::Icon::Information))
            return;
        // A cancelled validation ends here with nothing stored and the rows still in the grid.
        if (!validateOrAskAgain(QStringLiteral("Selected charge(s) will not be saved! ") + QStringLiteral("\r\n")
                                    + QStringLiteral("Are you sure you want to save these Charge(s)?"),
                                Notification))
            return;
        LoadServerDate();
        if (NeedsRequestingDoctor(window.mshflexEntry))
            ui::window<frmRequestingDoctor>().exec();

        // Built last, once the validated user, the server's date and the doctor are in place; the
        // patient's number in txtId selects the form whose counter is used.
        const AssessmentContext context = assessmentContext(window, numbering::cashAssessmentForm(window.txtId->text()));
        // Nothing stored keeps the rows for another try.
        if (const auto number = runAssessmentSave(window, [&] { return saveAssessmentRows(sqlconnection(), grid, context); }))
            finishSave(window, *number);
    });
}

} // namespace assessments
