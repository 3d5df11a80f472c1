/*
 * Fetches one kind of result for a stay, chosen by the type code, and returns it with its date
 * column turned into text. Medicines come from a shared report statement, while the three
 * examination kinds share one query that differs only in its table. Rows are ordered by the
 * database before the dates become text, so the order follows the real dates.
 */
#include "wider/clsConfinementResults.h"

#include "platform/db/Connection.h"
#include "platform/report/ReportLayout.h"
#include "wider/VisitNumber.h"

db::Recordset clsConfinementResults::GetConfinementResults(const QString &connectionString, const QString &idNum,
                                                           const QString &resultType)
{
    const QString type = resultType.trimmed();
    const QString id = idNum.trimmed();
    // The shared statement becomes a subquery with its IDNum placeholder replaced by "?", to which
    // the single bound value belongs.
    if (type == QLatin1String(Medications)) {
        // Where the medicines are recorded: the stock card, whoever issued
        // them, read by the statement the printed summary reads.
        const db::Recordset rs = m_data.connectionFor(connectionString).query(
            QStringLiteral("SELECT m.TransDate AS transdate, m.Description AS [Drug Name], m.Dosage, m.Quantity "
                           "FROM (%1) AS m ORDER BY m.TransDate, m.RefNum, m.ItemID")
                .arg(report::sharedStatement(QStringLiteral("ConfinementMedicines"), {{QStringLiteral("IDNum"), QStringLiteral("?")}})),
            {id});
        return wardactivity::datesAsText(rs, {QStringLiteral("transdate")}, false);
    }
    // A table name cannot be a bound parameter, so it is put into the text, and only from these
    // fixed names.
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
