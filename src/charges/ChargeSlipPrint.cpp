/*
 * Prints charge slips, both the original after a save and copies of slips already posted. A
 * heading, a copy label and a layout are combined into a report call that is then shown. A reprint
 * takes more care: it prepares the slip's rows in one transaction, asks for the layout with none
 * open, and checks the slip again in a second one just before showing it. The list's own count of
 * revocations is handed to both checks, so that a change made elsewhere can be noticed.
 */
#include "charges/ChargeSlipPrint.h"

#include "charges/frmCharge.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/charging/ChargeRevocation.h"
#include "services/charging/ChargeWindowParts.h"
#include "services/charging/Decimal.h"
#include "services/reportcalls/ReportCall.h"
#include "wider/CurrentUser.h"

#include <QLineEdit>

namespace charges {

// The report gets its values by position, so the order and the repeated entries matter: the
// posting time goes in twice and the user's name three times, once more with the code before it.
// Leaving out a repeat would shift the values after it.
QVariantList chargeSlipValues(const QString &slipNumber, const ChargeSlipHeading &heading, const ChargeSlipCopy &copy)
{
    // With AP in the format the hours run from 01 to 12: five past three in the afternoon of 7
    // March 2024 becomes "03/07/2024 03:05:00 PM".
    const QString postedAt = heading.postedAt.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    return {slipNumber,
            heading.patientName,
            heading.hospNum,
            heading.age.trimmed() + QStringLiteral(" / ") + heading.sex.trimmed(),
            heading.membershipText,
            heading.guarantor,
            heading.room,
            heading.idNum,
            postedAt,
            postedAt,
            heading.doctor,
            heading.accountText,
            copy.userName,
            QStringLiteral("(") + copy.userCode.trimmed() + QStringLiteral(") ") + copy.userName,
            copy.userName,
            copy.label};
}

// Nullopt means the nurse backed out, which callers must keep apart from a choice of blank paper.
std::optional<QString> chargeSlipLayout(SlipPrint print)
{
    const bool reprint = print == SlipPrint::Reprint;
    bool preprinted = false;
    // When the hospital has no preprinted forms the question is skipped and blank paper is used.
    // Otherwise the second button is the default, so the preprinted form has to be chosen on
    // purpose.
    if (!settings().DRNoPreprinted) {
        const prompts::Answer layout =
            prompts::eitherOr(reprint ? QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper")
                                      : QStringLiteral("Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper"),
                              reprint ? QStringLiteral("Notification") : QStringLiteral("Confirmation"),
                              prompts::Icon::Information, prompts::DefaultButton::Second);
        // Escape chooses no layout: nothing is printed.
        if (layout == prompts::Answer::Cancel)
            return std::nullopt;
        preprinted = layout == prompts::Answer::Yes;
    }
    return preprinted ? QStringLiteral("\\Reports\\Charge_Slip_New.RPT") : QStringLiteral("\\Reports\\Charge_Slip_BlankForm.RPT");
}

reportcalls::ReportCall chargeSlipReport(const QString &layout, const QString &slipNumber, const ChargeSlipHeading &heading,
                                         const ChargeSlipCopy &copy, SlipPrint print)
{
    return {layout, chargeSlipValues(slipNumber, heading, copy), false,
            print == SlipPrint::Reprint ? QStringLiteral("Reprint ChargeSlip") : QStringLiteral("Print ChargeSlip")};
}

void printChargeSlip(const QString &slipNumber, const ChargeSlipHeading &heading, const ChargeSlipCopy &copy,
                     SlipPrint print)
{
    // The layout is asked for first; without one no report is built.
    if (const std::optional<QString> layout = chargeSlipLayout(print))
        reportcalls::showReport(chargeSlipReport(*layout, slipNumber, heading, copy, print));
}

namespace {

// The lines of `slip` the list shows that take a charge back (revocations).
int revocationsListed(const ui::FlexGrid &list, const QString &slip)
{
    int revocations = 0;
    // Starts below the heading rows and compares trimmed slip numbers, so the caller must pass
    // slip already trimmed. For a slip listed with 500.00, -500.00 and 120.00 the count is 1, as
    // only the negative line takes a charge back.
    for (int r = list.FixedRows(); r < list.Rows(); ++r)
        if (list.TextMatrix(r, PostedColumn::ChargeSlip).trimmed() == slip
            && charging::Decimal::leading(list.TextMatrix(r, PostedColumn::Amount)).isNegative())
            ++revocations;
    return revocations;
}

} // namespace

// Shared by windows with a posted list: layout asks for the form and may return nothing, and
// reload reads the caller's list again when it proves out of date. The heading is taken by value
// because its date is replaced below.
void reprintPostedSlip(ui::FlexGrid &list, const QString &idNum, ChargeSlipHeading heading,
                       const std::function<std::optional<QString>()> &layout, const std::function<void()> &reload)
{
    if (!settings().IsPrintChargeSlip)
        return;
    // The slip the nurse picked, never the row the list's cursor rests on after a load.
    const int row = charging::pickedPostedRow(list, QStringLiteral("charge slip to reprint"));
    if (row == 0)
        return;
    const QString slip = list.TextMatrix(row, PostedColumn::ChargeSlip).trimmed();
    if (slip.isEmpty())
        return;
    // A reprint carries the date of the posted row, not the session date that slipHeading filled
    // in.
    heading.postedAt = db::parseDateTime(list.TextMatrix(row, PostedColumn::TransDate).trimmed());
    // Counted before any database work, so that it stands for what the nurse saw when she picked
    // the slip.
    const int listed = revocationsListed(list, slip);
    db::Connection &connection = sqlconnection();

    // The slip's print rows are prepared only while something of it stands.
    bool stands = true;
    QString revokedBy;
    // The check and the preparing call share a transaction. A slip that no longer stands is still
    // a Saved outcome, with stands false, and is told to the nurse further down.
    SaveOutcome outcome = runSave([&] {
        db::Transaction prepare(connection);
        stands = charging::slipStillStands(connection, idNum, slip, listed, &revokedBy);
        if (stands)
            connection.call(QStringLiteral("STATION..sp_DR_ReprintChargeSlip"), {slip});
        prepare.commit();
    });
    // A changed slip reloads the list and then also leaves through the next test, so the nurse
    // picks again from current rows.
    if (outcome == SaveOutcome::ChangedMeanwhile)
        reload();
    if (outcome != SaveOutcome::Saved)
        return;
    if (!stands) {
        prompts::information(QStringLiteral("Slip ") + slip + QStringLiteral(" was revoked")
                                 + (revokedBy.isEmpty() ? QString() : QStringLiteral(" by ") + revokedBy)
                                 + QStringLiteral(". A revoked slip is not reprinted."),
                             QStringLiteral("Notification"));
        return;
    }
    // Asked between the two transactions, so that none stays open while the nurse decides.
    const std::optional<QString> path = layout();
    if (!path)
        return;
    const clsCurrentUser *user = session().CurrentUser;
    // Without a current user the code and name are empty, and the slip's combined entry is then
    // just "() ".
    const ChargeSlipCopy copy{user ? user->EmployeeCode : QString(), user ? user->EmployeeName : QString(),
                              QStringLiteral("REPRINTED COPY")};
    // Checked again: another workstation may have revoked it while the nurse chose the form.
    outcome = runSave([&] {
        db::Transaction print(connection);
        charging::slipStillStands(connection, idNum, slip, listed);
        // The report is shown inside the transaction, after the check; if the check throws,
        // nothing is printed.
        reportcalls::showReport(chargeSlipReport(*path, slip, heading, copy, SlipPrint::Reprint));
        print.commit();
    });
    if (outcome == SaveOutcome::ChangedMeanwhile)
        reload();
}

void ReprintChargeSlip(frmCharge &window)
{
    guarded([&] {
        // The layout is passed as a function and not as a value, so that the question comes up
        // only once the slip is known to stand.
        reprintPostedSlip(*window.mshflexList, window.txtId->text(), slipHeading(window),
                          [] { return chargeSlipLayout(SlipPrint::Reprint); }, [&window] { window.LoadPostedCharges(); });
    });
}

ChargeSlipHeading slipHeading(const QString &patientName, const QString &hospNum, const QString &age, const QString &sex,
                              const QString &room, const QString &idNum, const QString &doctor,
                              const ChartPatient &patient)
{
    ChargeSlipHeading heading;
    heading.patientName = patientName;
    heading.hospNum = hospNum;
    heading.age = age;
    heading.sex = sex;
    heading.room = room;
    heading.idNum = idNum;
    heading.doctor = doctor;
    heading.membershipText = patient.SlipHeaderText;
    heading.guarantor = patient.Guarantor;
    heading.accountText = patient.SlipAccountText;
    // Right for a slip just posted, since the save loads the server date before posting;
    // reprintPostedSlip overwrites it with the row's own date.
    heading.postedAt = session().ServerDate;
    return heading;
}

} // namespace charges
