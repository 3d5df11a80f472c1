/*
 * Reads the examination results of one visit. The statement method turns a result type into SQL:
 * three types share one query over different tables, and the laboratory has a grouped query of its
 * own. GetResults runs that text with the visit number as its one parameter.
 */
#include "wider/clsResults.h"

#include "platform/db/Connection.h"

namespace {

// The table name goes into the SQL text as it is, so it must come from the fixed names in
// statement, and each such table needs the columns used here.
QString radiologyList(const QString &table)
{
    return QStringLiteral("SELECT x.RequestNum AS [TRANS. NO], x.Description AS [EXAM. NAME], "
                          "x.RequestDate AS [TRANS. DATE], x.ResultDate AS [RESULT DATE], "
                          "d.LastName AS [DR. LASTNAME], d.FirstName AS [DR. FIRSTNAME], "
                          "d.MiddleName AS [Dr. MiddleName], x.Interpretation AS Interpretation "
                          "FROM %1 x LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = x.RadiologistID "
                          "WHERE x.IDNum = ? ORDER BY x.ResultDate, x.RequestNum")
        .arg(table);
}

// One row per examination of a request: a profile's result lines are one
// examination.
QString laboratoryList()
{
    // Five result lines with the same request, examination and section become one row dated by the
    // latest of them. Rows are ordered by section first, then by date within it.
    return QStringLiteral("SELECT r.RequestNum AS RequestNum, MAX(r.ResultDate) AS Resultdate, r.LabExamID AS LabExamID, "
                          "MAX(r.Exam) AS LabExam, r.Section AS SectionName, MAX(r.ChargeSlip) AS Reference "
                          "FROM LABORATORY..tbLabResult r WHERE r.IDNum = ? "
                          "GROUP BY r.RequestNum, r.LabExamID, r.Section "
                          "ORDER BY r.Section, MAX(r.ResultDate), r.RequestNum, r.LabExamID");
}

} // namespace

QString clsResults::statement(const QString &resultType)
{
    const QString type = resultType.trimmed();
    if (type == QLatin1String(Xray))
        return radiologyList(QStringLiteral("RADIOLOGY..tbXRResult"));
    if (type == QLatin1String(Ultrasound))
        return radiologyList(QStringLiteral("RADIOLOGY..tbUlResult"));
    if (type == QLatin1String(CTScan))
        return radiologyList(QStringLiteral("RADIOLOGY..tbCTResult"));
    if (type == QLatin1String(Laboratory))
        return laboratoryList();
    return QString();
}

db::Recordset clsResults::GetResults(const QString &connectionString, const QString &idNum, const QString &resultType)
{
    const QString sql = statement(resultType);
    // An unknown type ends here with an empty recordset, before a connection is asked for.
    if (sql.isEmpty())
        return db::Recordset();
    return m_data.connectionFor(connectionString).query(sql, {idNum.trimmed()});
}
