#include "assessments/AssessmentStatus.h"

#include "assessments/AssessmentSlip.h"
#include "assessments/frmCashAssessment.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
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

void RevokeCashAssessment(frmCashAssessment &window)
{
    guarded([&] {
        const ui::FlexGrid &list = *window.mshflexList;
        const int row = currentRow(list);
        if (row < 0)
            return;
        const QString status = list.TextMatrix(row, ListColumn::Status).trimmed();
        if (status == Given) {
            prompts::exclamation(QStringLiteral("Can't revoke this Assessment! It is already been PROCESSED BY the CASHIER."),
                                 Notification);
            return;
        }
        if (status == Revoked) {
            prompts::exclamation(QStringLiteral("Can't revoke this Assessment! It is already been REVOKED."), Notification);
            return;
        }
        // validateUser empties the remarks first: the reason recorded is the
        // one typed for this revoke, never one left by an earlier validation.
        if (!validateUser(ValidationFor::Cancellation))
            return;
        const QString userCode = validation().ValidatedUserCode;
        if (!HasUserRight(QStringLiteral("22"), userCode)) {
            prompts::information(QStringLiteral("Sorry, you don't have access right to revoke Assessment(s)!"), Notification);
            return;
        }
        const QString number = list.TextMatrix(row, ListColumn::Number).trimmed();
        const int changed = revokeAssessment(sqlconnection(), window.txtId->text(), list.TextMatrix(row, ListColumn::Key),
                                             userCode, validation().ValidationRemarks);
        window.cmdOption[1]->setEnabled(false);
        window.LoadAssessmentList();
        if (changed > 0)
            prompts::information(QStringLiteral("%1 row(s) of assessment %2 revoked.").arg(changed).arg(number), Notification);
        else
            prompts::information(QStringLiteral("Nothing was revoked: assessment %1 has been processed or revoked meanwhile.")
                                     .arg(number),
                                 Notification);
    });
}

} // namespace assessments
