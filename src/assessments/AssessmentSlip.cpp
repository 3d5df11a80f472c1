/*
 * Prints an assessment slip in two steps: a stored procedure readies the rows under the assessment
 * number, then the report is shown with its list of heading values. The readying commits before
 * the preview opens, and an exception from it means no preview opens at all.
 */
#include "assessments/AssessmentSlip.h"

#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "services/Globals.h"
#include "services/ProgramState.h"
#include "services/reportcalls/ReportCall.h"

namespace assessments {

QVariantList assessmentSlipValues(const QString &number, const charges::ChargeSlipHeading &heading,
                                  const QString &userCode, const QString &userName, SlipCopy copy, const QString &remarks)
{
    const QString label = copy == SlipCopy::Original ? QStringLiteral("ORIGINAL COPY") : QStringLiteral("REPRINTED COPY");
    // Order matters: the copy label goes in as the third user value, and the remarks are appended
    // after everything chargeSlipValues returns.
    QVariantList values = charges::chargeSlipValues(number, heading, {userCode, userName, label});
    values << remarks;
    return values;
}

void readyAssessmentPrint(db::Connection &connection, const QString &number, const std::optional<ListedAssessment> &listed)
{
    db::Transaction ready(connection);
    if (listed) {
        // The update lock is held until the transaction ends, so no other workstation can revoke
        // the row between this check and the print procedure.
        const db::Recordset row = db::readToSave(
            connection,
            QStringLiteral("SELECT ISNULL(Status, '') AS Status, RevokedBy FROM STATION..tbDRAssessment WITH (UPDLOCK, HOLDLOCK) "
                           "WHERE AssessID = ? AND IDNum = ?"),
            {listed->key.trimmed(), listed->idNum.trimmed()});
        // The message argument is built even when the check passes, so RevokedBy is read only if a
        // row was found.
        db::requireStillAsRead(connection, row.eof() || row.text(QStringLiteral("Status")).trimmed() != QLatin1String("REVOKED"),
                               db::changedMeanwhileMessage(QStringLiteral("Assessment ") + number.trimmed()
                                                               + QStringLiteral(" was revoked"),
                                                           row.eof() ? QString()
                                                                     : EmployeeLastName(row.text(QStringLiteral("RevokedBy")))));
    }
    connection.call(QStringLiteral("STATION..sp_DR_PrintAssessment"), {number});
    ready.commit();
}

void printAssessmentSlip(const QString &number, const charges::ChargeSlipHeading &heading, const QString &userCode,
                         const QString &userName, SlipCopy copy, const QString &remarks, bool modal,
                         const std::optional<ListedAssessment> &listed)
{
    // A number made only of blanks counts as none.
    if (number.trimmed().isEmpty())
        return;
    readyAssessmentPrint(sqlconnection(), number, listed);
    reportcalls::showReport({QStringLiteral("\\Reports\\Assessment_Slip_BlankForm.rpt"),
                             assessmentSlipValues(number, heading, userCode, userName, copy, remarks), false,
                             copy == SlipCopy::Original ? QStringLiteral("Print Assessment Slip")
                                                        : QStringLiteral("Reprint Assessment Slip"),
                             modal});
}

} // namespace assessments
