#include "wider/clsConfinementResults.h"

#include "platform/db/Connection.h"
#include "wider/VisitNumber.h"

db::Recordset clsConfinementResults::GetConfinementResults(const QString &connectionString, const QString &idNum,
                                                           const QString &resultType)
{
    const QString type = resultType.trimmed();
    const QString id = idNum.trimmed();
    if (type == QLatin1String(Medications)) {
        // The medicines charged to the stay, with the dosage their stock-card
        // line was issued with.
        const QString bills = IsOutPatientVisit(id) ? QStringLiteral("BILLING..tbBillOPDailyOut")
                                                            : QStringLiteral("BILLING..tbBillDailyBill");
        const db::Recordset rs = m_data.connectionFor(connectionString).query(
            QStringLiteral("SELECT b.TransDate AS transdate, b.Description AS [Drug Name], "
                           "(SELECT MAX(s.DosageID) FROM INVENTORY..tbInvStockCard s "
                           "  WHERE s.IDNum = b.IDNum AND s.RefNum = b.RefNum AND s.ItemID = b.ItemID) AS Dosage, "
                           "b.Quantity AS Quantity "
                           "FROM %1 b WHERE b.IDNum = ? AND b.RevenueID = 'PH' "
                           "ORDER BY b.TransDate, b.BillID")
                .arg(bills),
            {id});
        return wardactivity::datesAsText(rs, {QStringLiteral("transdate")}, false);
    }
    QString table;
    if (type == QLatin1String(Xray))
        table = QStringLiteral("RADIOLOGY..tbXRResult");
    else if (type == QLatin1String(Ultrasound))
        table = QStringLiteral("RADIOLOGY..tbUlResult");
    else if (type == QLatin1String(CTScan))
        table = QStringLiteral("RADIOLOGY..tbCTResult");
    else
        return db::Recordset({QStringLiteral("Examination"), QStringLiteral("Exam. Date"), QStringLiteral("Interpretation")}, {});
    const db::Recordset rs = m_data.connectionFor(connectionString).query(
        QStringLiteral("SELECT Description AS Examination, ExamDate AS [Exam. Date], Interpretation "
                       "FROM %1 WHERE IDNum = ? ORDER BY ExamDate, RequestNum")
            .arg(table),
        {id});
    return wardactivity::datesAsText(rs, {QStringLiteral("Exam. Date")}, false);
}
