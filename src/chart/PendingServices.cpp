#include "chart/PendingServices.h"

#include "platform/db/Connection.h"
#include "platform/ui/Prompts.h"
#include "services/ProgramState.h"

#include <QWidget>

#if !__has_include("services/checks/RequestChecks.h")
bool CannotRevokeRequest(const QString &RequestNum)
{
    const db::Recordset rs = sqlconnection().call(QStringLiteral("STATION..sp_Nurse_Check_Request"),
                                                  {RequestNum.trimmed()});
    if (rs.isEmpty())
        return false;
    const QString station = rs.textAt(0, QStringLiteral("StationID"));
    if (station.trimmed() != session().DepartmentCode.trimmed()) {
        prompts::information(QStringLiteral("You can't revoked item(s)/exam(s) requested from station: ") + station);
        return true;
    }
    const QString status = rs.textAt(0, QStringLiteral("RecordStatus"));
    auto when = [&](const QString &field) {
        const QDateTime t = rs.dateTimeAt(0, field);
        return t.isValid() ? t.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
    };
    if (status == QLatin1String("R")) {
        prompts::information(QStringLiteral("Item(s)/exam(s) requested has been revoked By: ")
                             + rs.textAt(0, QStringLiteral("RevokeBy")) + QStringLiteral(" at ") + when(QStringLiteral("RevokeDate")));
        return true;
    }
    if (status == QLatin1String("X")) {
        prompts::information(QStringLiteral("Item(s)/exam(s) requested has been processed By: ")
                             + rs.textAt(0, QStringLiteral("ProcessBy")) + QStringLiteral(" at ") + when(QStringLiteral("ProcessDate")));
        return true;
    }
    return false;
}
#endif

#if !__has_include("services/checks/PatientChecks.h")
bool IsHMORateType(const QString &IDNum)
{
    const db::Recordset rs = sqlconnection().query(
        QStringLiteral("SELECT RateType FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {IDNum.trimmed()});
    return !rs.isEmpty() && rs.textAt(0, QStringLiteral("RateType")) == QLatin1String("H");
}

QString GetGuarantor(const QString &IDNum)
{
    try {
        const db::Recordset rs = sqlconnection().query(
            QStringLiteral("SELECT ISNULL(P.HospNum,'') AS HospNum, ISNULL(P.AccountNum,'') AS AccountNum, "
                           "ISNULL(C.Company,'') AS CompanyName FROM PATIENT_DATA..tbPatient P "
                           "LEFT OUTER JOIN BUILD_FILE..tbCoCompany C ON C.CompanyID = P.AccountNum WHERE P.IDNum = ?"),
            {IDNum});
        if (rs.isEmpty())
            return QString();
        return rs.textAt(0, QStringLiteral("HospNum")) == rs.textAt(0, QStringLiteral("AccountNum"))
                   ? QStringLiteral("PERSONAL")
                   : rs.textAt(0, QStringLiteral("CompanyName"));
    } catch (const db::DbError &) {
        return QString();
    }
}

void LoadPatientTags(QWidget &chart, const QString &, const QString &baseCaption)
{
    chart.setWindowTitle(baseCaption);
}
#endif

#if !__has_include("services/Reports.h")
void PrepareReport(const QString &reportPath, const QVariantList &)
{
    throw db::DbError(QStringLiteral("The report engine is not available to open ") + reportPath);
}
void PrepareSubreport(const QString &, const QVariantList &) {}
void ShowReport(bool, const QString &, bool, bool) {}
#endif
