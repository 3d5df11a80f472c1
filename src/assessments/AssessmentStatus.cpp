/*
 * Fills the list of an admission's assessments and carries out the reprint and revoke chosen from
 * it. Both actions first test the status shown in the list, then have the user validated, and then
 * test the stored status again under a lock, because the list may be out of date. When the stored
 * row turns out to have changed, the list is reloaded. The cash window's two entry points only
 * supply their own texts, list and reload call to the shared routines.
 */
#include "assessments/AssessmentStatus.h"

#include "assessments/AssessmentSlip.h"
#include "assessments/frmCashAssessment.h"
#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/UserRights.h"
#include "services/access/UserValidation.h"
#include "services/charging/ChargeWindowParts.h"

#include <QLineEdit>
#include <QPushButton>

namespace assessments {

namespace {

const QString Notification = QStringLiteral("Notification");
// Statuses are trimmed and then compared exactly, case included. The query in openRows spells out
// the same two words, so a change here must be made there too.
const QString Given = QStringLiteral("Given");
const QString Revoked = QStringLiteral("REVOKED");

// Counts the rows still open under the assessment number that the keyed row belongs to, not just
// that row. ISNULL makes a null status count as open; without it NOT IN would drop such rows. An
// unknown key matches nothing and gives 0.
int openRows(db::Connection &connection, const QString &idNum, const QString &key)
{
    const db::Recordset rs = connection.query(
        QStringLiteral("SELECT COUNT(*) AS OpenRows FROM STATION..tbDRAssessment WHERE IDNum = ? AND AssessNum = "
                       "(SELECT AssessNum FROM STATION..tbDRAssessment WHERE AssessID = ?) "
                       "AND ISNULL(Status, '') NOT IN ('Given', 'REVOKED')"),
        {idNum, key});
    return rs.isEmpty() ? 0 : rs.valueAt(0, 0).toInt();
}

} // namespace

// Returns the cursor's row, or -1 if it is on a header, out of range or without a key. The key
// test matters because an empty list still has a blank row 1.
int listedRow(const ui::FlexGrid &list)
{
    const int row = list.Row();
    return row >= list.FixedRows() && row < list.Rows() && !list.TextMatrix(row, ListColumn::Key).trimmed().isEmpty()
        ? row
        : -1;
}

void loadAssessmentList(ui::FlexGrid &list, QLineEdit &message, QPushButton &revoke, const QString &idNum,
                        bool showAmount)
{
    auto hold = list.holdUpdates();
    list.setRows(1);
    list.setFixedCols(1);
    list.setHeaders({QStringLiteral(" "), QStringLiteral("Key"), QStringLiteral("Description"), QStringLiteral("Dept."),
                     QStringLiteral("Item #"), QStringLiteral("Amount"), QStringLiteral("Assessment #"), QStringLiteral("QTY"),
                     QStringLiteral("Encoded By"), QStringLiteral("Date"), QStringLiteral("User"), QStringLiteral("Status")});
    // Widths in twips, one for each of the twelve headers and in the same order. A width of 0
    // hides the amount but keeps its column, so the column indexes stay the same for both kinds of
    // list.
    const QList<int> widths{1, 1000, 2500, 1000, 1000, showAmount ? 3000 : 0, 1500, 1000, 2500, 1000, 1000, 1000};
    const db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..sp_DR_AssessmentStatus"), {idNum});
    if (rs.isEmpty()) {
        list.setRows(2);
        message.show();
        list.setEnabled(false);
    } else {
        // Assessment times in one format, whether saved with milliseconds or not.
        ui::bindRecordset(list, rs,
                          {.columns = ui::GridColumns::allFields(1).format(ListColumn::AssessedAt, formats::formatStoredDateTime),
                           .minRows = 2});
        message.hide();
        list.setEnabled(true);
        revoke.setVisible(true);
        // Puts the cursor on the first assessment. A reprint acts on the cursor's row, so without
        // another selection it takes this one.
        list.setRow(1);
    }
    list.setFittedColWidthsTwips(widths);
    // The wide columns (description, amount, encoder) give up their spare
    // room before the status goes out of sight.
    list.narrowToViewport({2, 5, 8});
}

// Returns how many rows the revoke closed, found by counting the open rows before and after the
// procedure. With three open rows before and none after, the result is 3; rows already Given or
// REVOKED are in neither count.
int revokeAssessment(db::Connection &connection, const QString &idNum, const QString &key, const QString &number,
                     const QString &userCode, const QString &reason)
{
    db::Transaction revoke(connection);
    // Locks the row until the transaction ends, so the cashier or another workstation cannot
    // change its status between the checks and the procedure.
    const db::Recordset row = db::readToSave(
        connection,
        QStringLiteral("SELECT ISNULL(Status, '') AS Status, RevokedBy FROM STATION..tbDRAssessment WITH (UPDLOCK, HOLDLOCK) "
                       "WHERE AssessID = ? AND IDNum = ?"),
        {key.trimmed(), idNum});
    const QString status = row.eof() ? QString() : row.text(QStringLiteral("Status")).trimmed();
    const QString assessment = QStringLiteral("Assessment ") + number.trimmed();
    db::requireStillAsRead(connection, status != Given,
                           db::changedMeanwhileMessage(assessment + QStringLiteral(" was processed by the cashier")));
    db::requireStillAsRead(connection, status != Revoked,
                           db::changedMeanwhileMessage(assessment + QStringLiteral(" was revoked"),
                                                       row.eof() ? QString()
                                                                 : EmployeeLastName(row.text(QStringLiteral("RevokedBy")))));
    // Must be counted before the procedure runs, and within the same transaction, or the
    // difference would not measure this revoke.
    const int before = openRows(connection, idNum, key);
    connection.call(QStringLiteral("STATION..sp_Nurse_Revoke_Assessment"), {idNum, key, userCode, reason});
    const int changed = before - openRows(connection, idNum, key);
    revoke.commit();
    return changed;
}

// Takes the heading by value because its posting time is replaced by that of the listed
// assessment.
void reprintListedAssessment(const ui::FlexGrid &list, const QString &idNum, charges::ChargeSlipHeading heading,
                             const QString &revokedText, const std::function<void()> &reloadList,
                             const std::function<QString(const QString &number)> &remarks, bool modal)
{
    const int row = listedRow(list);
    if (row < 0)
        return;
    // Spares the user a validation when the list already shows the revoke; readyAssessmentPrint
    // repeats the test on the stored row.
    if (list.TextMatrix(row, ListColumn::Status).trimmed() == Revoked) {
        prompts::exclamation(revokedText, Notification);
        return;
    }
    if (!validateOrAskAgain(QStringLiteral("Can't reprint this assessment! ") + QStringLiteral("\r\n")
                                + QStringLiteral("Are you sure you want to reprint this assessment?"),
                            QStringLiteral("Confirmation")))
        return;
    // With slip printing switched off in the settings, the reprint ends here without a message.
    if (!settings().IsPrintChargeSlip)
        return;
    const QString number = list.TextMatrix(row, ListColumn::Number).trimmed();
    // The time is read back from the grid text, so the format loadAssessmentList gives this column
    // must remain one that parseDateTime can read.
    heading.postedAt = db::parseDateTime(list.TextMatrix(row, ListColumn::AssessedAt).trimmed());
    const ListedAssessment listed{idNum, list.TextMatrix(row, ListColumn::Key)};
    // The remarks callback is optional, and calling an empty std::function would throw.
    const QString slipRemarks = remarks ? remarks(number) : QString();
    // Revoked meanwhile: said, and the list shows it as stored.
    if (runSave([&] {
            // The slip carries the user who was just validated for the reprint.
            printAssessmentSlip(number, heading, validation().ValidatedUserCode, validation().ValidatedUserName,
                                SlipCopy::Reprint, slipRemarks, modal, listed);
        })
        == SaveOutcome::ChangedMeanwhile)
        reloadList();
}

void ReprintCashAssessment(frmCashAssessment &window)
{
    guarded([&] {
        reprintListedAssessment(*window.mshflexList, window.txtId->text(), charges::slipHeading(window),
                                QStringLiteral("You can't print this assessment. This assessment is already REVOKED."),
                                [&window] { window.LoadAssessmentList(); });
    });
}

// Runs from the cheap checks to the binding ones: picked row, listed status, confirmation,
// validation, access right, then the save. Stopping at any step before the save leaves the list
// and the button as they were.
void revokeListedAssessment(const ui::FlexGrid &list, QPushButton &revoke, const QString &idNum, const RevokeTexts &texts,
                            const std::function<void()> &reloadList)
{
    // The assessment the nurse picked, never the row the list's cursor rests on.
    const int row = charging::pickedPostedRow(list, QStringLiteral("assessment to revoke"));
    // Here 0, the header row, means that nothing was picked, unlike the -1 of listedRow.
    if (row == 0 || list.TextMatrix(row, ListColumn::Key).trimmed().isEmpty())
        return;
    const QString status = list.TextMatrix(row, ListColumn::Status).trimmed();
    if (status == Given || status == Revoked) {
        prompts::exclamation(status == Given ? texts.processed : texts.revoked, Notification);
        return;
    }
    // A negative column skips this question; otherwise the text of that column names what is to be
    // revoked.
    if (texts.confirmedColumn >= 0
        && !prompts::question(QStringLiteral("Are you sure you want to revoke ")
                                  + list.TextMatrix(row, texts.confirmedColumn).trimmed() + QStringLiteral("?"),
                              QStringLiteral("Confirmation"), prompts::Icon::Information))
        return;
    // validateUser empties the remarks first: the reason recorded is the one
    // typed for this revoke, never one left by an earlier validation.
    const bool validated = texts.notRevokedQuestion.isEmpty()
        ? validateUser(ValidationFor::Cancellation)
        : validateOrAskAgain(texts.notRevokedQuestion, QStringLiteral("Confirmation"), ValidationFor::Cancellation);
    if (!validated)
        return;
    const QString userCode = validation().ValidatedUserCode;
    // The right is checked for the user who just validated, so it has to come after the
    // validation.
    if (!HasUserRight(QStringLiteral("22"), userCode)) {
        prompts::information(texts.noRight, Notification);
        return;
    }
    const QString number = list.TextMatrix(row, ListColumn::Number).trimmed();
    // Set inside the save and reported only when the outcome is Saved, so the 0 is not shown after
    // a failed or refused save.
    int changed = 0;
    const SaveOutcome outcome = runSave([&] {
        changed = revokeAssessment(sqlconnection(), idNum, list.TextMatrix(row, ListColumn::Key), number, userCode,
                                   validation().ValidationRemarks);
    });
    // A failed save keeps the list and the button, so the user can try again.
    if (outcome == SaveOutcome::Failed)
        return;
    // Revoked here, or processed or revoked meanwhile (said): the list shows it as stored.
    if (outcome == SaveOutcome::Saved)
        prompts::information(QStringLiteral("%1 row(s) of assessment %2 revoked.").arg(changed).arg(number), Notification);
    // Loading the list makes the button visible but does not enable it, so the reload through
    // loadAssessmentList does not undo this.
    revoke.setEnabled(false);
    reloadList();
}

void RevokeCashAssessment(frmCashAssessment &window)
{
    guarded([&] {
        const RevokeTexts texts{
            QStringLiteral("Can't revoke this Assessment! It is already been PROCESSED BY the CASHIER."),
            QStringLiteral("Can't revoke this Assessment! It is already been REVOKED."),
            QStringLiteral("Sorry, you don't have access right to revoke Assessment(s)!"), QString()};
        // The button passed here is the one disabled after the revoke; the reload goes through the
        // window's own method.
        revokeListedAssessment(*window.mshflexList, *window.cmdOption[1], window.txtId->text(), texts,
                               [&window] { window.LoadAssessmentList(); });
    });
}

} // namespace assessments
