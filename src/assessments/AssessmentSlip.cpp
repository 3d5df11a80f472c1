#include "assessments/AssessmentSlip.h"

#include "platform/db/Connection.h"
#include "services/Globals.h"
#include "services/ProgramState.h"
#include "services/reportcalls/ReportCall.h"

namespace assessments {

QVariantList assessmentSlipValues(const QString &number, const charges::ChargeSlipHeading &heading,
                                  const QString &userCode, const QString &userName, SlipCopy copy, const QString &remarks)
{
    const QString label = copy == SlipCopy::Original ? QStringLiteral("ORIGINAL COPY") : QStringLiteral("REPRINTED COPY");
    QVariantList values = charges::chargeSlipValues(number, heading, {userCode, userName, label});
    values << remarks;
    return values;
}

void printAssessmentSlip(const QString &number, const charges::ChargeSlipHeading &heading, const QString &userCode,
                         const QString &userName, SlipCopy copy, const QString &remarks, bool modal)
{
    if (number.trimmed().isEmpty())
        return;
    sqlconnection().call(QStringLiteral("STATION..sp_DR_PrintAssessment"), {number});
    reportcalls::showReport({QStringLiteral("\\Reports\\Assessment_Slip_BlankForm.rpt"),
                             assessmentSlipValues(number, heading, userCode, userName, copy, remarks), false,
                             copy == SlipCopy::Original ? QStringLiteral("Print Assessment Slip")
                                                        : QStringLiteral("Reprint Assessment Slip"),
                             modal});
}

} // namespace assessments
