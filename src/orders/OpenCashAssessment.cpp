/*
 * Decides whether cash charges may be assessed for the chart's patient, then gathers what the
 * assessment window needs. The chart's button tests the nurse's right first, so a direct call of
 * OpenCashAssessment has to be preceded by that test. The window is reached through one shared
 * function object, looked up only after the checks have passed.
 */
#include "orders/OpenCashAssessment.h"

#include "chart/ChartExtensions.h"
#include "platform/db/Connection.h"
#include "platform/ui/Prompts.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/UserRights.h"
#include "services/checks/PatientChecks.h"

namespace orders {

CashAssessmentOpener &cashAssessmentOpener()
{
    // Built on the first call, so registration at start-up finds it ready whatever the order of
    // initialisation.
    static CashAssessmentOpener opener;
    return opener;
}

void OpenCashAssessment(ChartContext &chart)
{
    session().AllowReportPrint = true;
    const ChartHeader header = chart.header();
    const QString idNum = header.txtId;
    const bool visit = IsOutPatientVisitAsGiven(idNum);
    const bool forAll = Parameters().EnableCashAssessmentForAll();
    // A visit never reaches IsDRCashBasis; its own test is the rate type below.
    if (!visit && !IsDRCashBasis(idNum) && !forAll) {
        prompts::exclamation(QStringLiteral("The patient's account has not been placed under cash basis ") + QStringLiteral("\r\n")
                             + QStringLiteral(" for ( DR Charges ). Please use the Post Charges Option to enter charges."));
        return;
    }
    // Only rate type "A" lets a visit through, unless every patient may be assessed.
    if (visit && GetOPDRateType(idNum.trimmed()) != QLatin1String("A") && !forAll) {
        prompts::exclamation(QStringLiteral("The patient's OPD registration is tag as OPD Charge. ") + QStringLiteral("\r\n")
                             + QStringLiteral(" Please use the Post Charges Option to enter charges."));
        return;
    }
    CashAssessmentOpening opening;
    for (db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..sp_DR_ChargingCodes")); !rs.eof(); rs.moveNext())
        opening.departments.append({rs.text(QStringLiteral("RevenueID")), rs.text(QStringLiteral("ItemName"))});
    opening.departmentCode = session().DepartmentCode;
    opening.caption = QStringLiteral("Cash Assessment Entry");
    opening.headerBoxes = header.copiedBoxes();
    opening.patient = chart.chartPatient();
    // An empty std::function throws when called, hence the test.
    if (const CashAssessmentOpener &open = cashAssessmentOpener())
        open(opening);
}

void registerCashAssessmentCommand(ChartExtensions &chart)
{
    chart.actions[7] = [](ChartContext &c) {
        if (!HasUserRight(QStringLiteral("9"))) {
            prompts::information(QStringLiteral("Sorry, you don't have access right for Assessment Entry!"));
            return;
        }
        OpenCashAssessment(c);
    };
}

}   // namespace orders
