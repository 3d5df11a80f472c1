#include "assessments/AssessmentStatus.h"

#include "assessments/AssessmentSlip.h"
#include "assessments/frmCashAssessment.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/UserRights.h"
#include "services/access/UserValidation.h"

#include <QLineEdit>
#include <QPushButton>

namespace assessments {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Given = QStringLiteral("Given");
const QString Revoked = QStringLiteral("REVOKED");

int openRows(db::Connection &connection, const QString &idNum, const QString &key)
{
    const db::Recordset rs = connection.query(
        QStringLiteral("SELECT COUNT(*) AS OpenRows FROM STATION..tbDRAssessment WHERE IDNum = ? AND AssessNum = "
                       "(SELECT AssessNum FROM STATION..tbDRAssessment WHERE AssessID = ?) "
                       "AND ISNULL(Status, '') NOT IN ('Given', 'REVOKED')"),
        {idNum, key});
    return rs.isEmpty() ? 0 : rs.valueAt(0, 0).toInt();
}

// The list's current row, or -1 when it has none.
int currentRow(const ui::FlexGrid &list)
{
    const int row = list.Row();
    return row >= list.FixedRows() && row < list.Rows() && !list.TextMatrix(row, ListColumn::Key).trimmed().isEmpty()
        ? row
        : -1;
}

} // namespace

void loadAssessmentList(ui::FlexGrid &list, QLineEdit &message, QPushButton &revoke, const QString &idNum,
                        bool showAmount)
{
    auto hold = list.holdUpdates();
    list.setRows(1);
    list.setFixedCols(1);
    list.setHeaders({QStringLiteral(" "), QStringLiteral("Key"), QStringLiteral("Description"), QStringLiteral("Dept."),
                     QStringLiteral("Item #"), QStringLiteral("Amount"), QStringLiteral("Assessment #"), QStringLiteral("QTY"),
                     QStringLiteral("Encoded By"), QStringLiteral("Date"), QStringLiteral("User"), QStringLiteral("Status")});
    const int widths[] = {1, 1000, 2500, 1000, 1000, showAmount ? 3000 : 0, 1500, 1000, 2500, 1000, 1000, 1000};
    const db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..sp_DR_AssessmentStatus"), {idNum});
    if (rs.isEmpty()) {
        list.setRows(2);
        message.show();
        list.setEnabled(false);
    } else {
        ui::bindRecordset(list, rs, {.columns = ui::GridColumns::allFields(1), .minRows = 2});
        message.hide();
        list.setEnabled(true);
        revoke.setVisible(true);
        list.setRow(1);
    }
    for (int c = 0; c < 12 && c < list.Cols(); ++c)
        list.setColWidthTwips(c, widths[c]);
}

int revokeAssessment(db::Connection &connection, const QString &idNum, const QString &key, const QString &userCode,
                     const QString &reason)
{
    db::Transaction revoke(connection);
    const int before = openRows(connection, idNum, key);
    connection.call(QStringLiteral("STATION..sp_Nurse_Revoke_Assessment"), {idNum, key, userCode, reason});
    const int changed = before - openRows(connection, idNum, key);
    revoke.commit();
    return changed;
}

void ReprintCashAssessment(frmCashAssessment &window)
{
    guarded([&] {
        const ui::FlexGrid &list = *window.mshflexList;
        const int row = currentRow(list);
        if (row < 0)
            return;
        if (list.TextMatrix(row, ListColumn::Status).trimmed() == Revoked) {
            prompts::exclamation(QStringLiteral("You can't print this assessment. This assessment is already REVOKED."),
                                 Notification);
            return;
        }
        if (!validateOrAskAgain(QStringLiteral("Can't reprint this assessment! ") + QStringLiteral("\r\n")
                                    + QStringLiteral("Are you sure you want to reprint this assessment?"),
                                QStringLiteral("Confirmation")))
            return;
        if (!settings().IsPrintChargeSlip)
            return;
        charges::ChargeSlipHeading heading = charges::slipHeading(window);
        heading.postedAt = db::parseDateTime(list.TextMatrix(row, ListColumn::AssessedAt).trimmed());
        printAssessmentSlip(list.TextMatrix(row, ListColumn::Number).trimmed(), heading, validation().ValidatedUserCode,
                            validation().ValidatedUserName, SlipCopy::Reprint);
    });
}

bool revokeListedAssessment(const ui::FlexGrid &list, const QString &idNum, const RevokeTexts &texts)
{
    const int row = currentRow(list);
    if (row < 0)
        return false;
    const QString status = list.TextMatrix(row, ListColumn::Status).trimmed();
    if (status == Given || status == Revoked) {
        prompts::exclamation(status == Given ? texts.processed : texts.revoked, Notification);
        return false;
    }
    // validateUser empties the remarks first: the reason recorded is the one
    // typed for this revoke, never one left by an earlier validation.
    const bool validated = texts.notRevokedQuestion.isEmpty()
        ? validateUser(ValidationFor::Cancellation)
        : validateOrAskAgain(texts.notRevokedQuestion, QStringLiteral("Confirmation"), ValidationFor::Cancellation);
    if (!validated)
        return false;
    const QString userCode = validation().ValidatedUserCode;
    if (!HasUserRight(QStringLiteral("22"), userCode)) {
        prompts::information(texts.noRight, Notification);
        return false;
    }
    const QString number = list.TextMatrix(row, ListColumn::Number).trimmed();
    const int changed = revokeAssessment(sqlconnection(), idNum, list.TextMatrix(row, ListColumn::Key), userCode,
                                         validation().ValidationRemarks);
    if (changed > 0)
        prompts::information(QStringLiteral("%1 row(s) of assessment %2 revoked.").arg(changed).arg(number), Notification);
    else
        prompts::information(
            QStringLiteral("Nothing was revoked: assessment %1 has been processed or revoked meanwhile.").arg(number),
            Notification);
    return true;
}

void RevokeCashAssessment(frmCashAssessment &window)
{
    guarded([&] {
        const RevokeTexts texts{
            QStringLiteral("Can't revoke this Assessment! It is already been PROCESSED BY the CASHIER."),
            QStringLiteral("Can't revoke this Assessment! It is already been REVOKED."),
            QStringLiteral("Sorry, you don't have access right to revoke Assessment(s)!"), QString()};
        if (!revokeListedAssessment(*window.mshflexList, window.txtId->text(), texts))
            return;
        window.cmdOption[1]->setEnabled(false);
        window.LoadAssessmentList();
    });
}

} // namespace assessments
