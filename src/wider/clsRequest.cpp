/*
 * Builds and runs the request and vital-sign lists of one visit. GetRequests takes the SQL from
 * statement, which maps a list type to one of three builders, runs it with the visit number as its
 * one parameter and has the date columns turned into text. The builders share two helpers, one for
 * an employee's name and one for the join behind it. Both must be given the same alias and code
 * column, or the name expression refers to a table that is not joined.
 */
#include "wider/clsRequest.h"

#include "platform/db/Connection.h"
#include "wider/clsConfinement.h"


namespace {

// "LAST, FIRST" of an employee joined as `alias`, or the code when unknown.
QString employeeName(const QString &alias, const QString &codeColumn)
{
    // EmployeeID is null when the left join found nobody, and the raw code is shown then. CONCAT
    // reads a null name part as empty, so a missing first name gives "LAST, " and not null.
    return QStringLiteral("CASE WHEN %1.EmployeeID IS NULL THEN %2 ELSE CONCAT(%1.LastName, ', ', %1.FirstName) END")
        .arg(alias, codeColumn);
}

// The left join keeps a row whose employee code is unknown. The alias lets one statement join the
// same table several times, as processedList does for requester, processor and result writer.
QString employeeJoin(const QString &alias, const QString &codeColumn)
{
    return QStringLiteral(" LEFT JOIN PASSWORD..tbPasswordMain %1 ON %1.EmployeeID = %2").arg(alias, codeColumn);
}

// The two lists share columns and the status 'X' and differ only in the last condition: false asks
// for a null ResultDate, true for a filled one. A request therefore moves from one list to the
// other when its result date is set.
QString processedList(bool withResults)
{
    return QStringLiteral("SELECT c.Description AS [ITEM DESCRIPTION], c.Quantity AS QTY, c.RevenueID AS DEPT, "
                          "c.RequestDate AS [Request Date/Time], c.ItemID AS Code, ")
           + employeeName(QStringLiteral("u"), QStringLiteral("c.UserID")) + QStringLiteral(" AS [REQUESTED BY], ")
           + QStringLiteral("c.ProcessDate AS [PROCESS DATE/TIME], ")
           + employeeName(QStringLiteral("pb"), QStringLiteral("c.ProcessBy")) + QStringLiteral(" AS [PROCESSED BY], ")
           + QStringLiteral("c.ResultDate AS [RESULT DATE/TIME], ")
           + employeeName(QStringLiteral("rb"), QStringLiteral("c.ResultBy")) + QStringLiteral(" AS [RESULT BY], ")
           + QStringLiteral("c.Remarks AS Remarks FROM STATION..tbNurseCommunicationFile c")
           + employeeJoin(QStringLiteral("u"), QStringLiteral("c.UserID"))
           + employeeJoin(QStringLiteral("pb"), QStringLiteral("c.ProcessBy"))
           + employeeJoin(QStringLiteral("rb"), QStringLiteral("c.ResultBy"))
           + QStringLiteral(" WHERE c.IDNum = ? AND c.RecordStatus = 'X' AND c.ResultDate IS ")
           + (withResults ? QStringLiteral("NOT NULL") : QStringLiteral("NULL"))
           + QStringLiteral(" ORDER BY c.RequestDate, c.RequestNum");
}

// A null and an empty RecordStatus both mean pending, so a request leaves this list once it gets a
// status such as 'X'. The doctor's name comes from the catalogue when the code is found there,
// else from the name stored with the request.
QString pendingList()
{
    return QStringLiteral("SELECT c.Description AS [ITEM DESCRIPTION], c.Quantity AS QTY, c.RevenueID AS DEPT, "
                          "c.RequestDate AS [REQUEST DATE/TIME], c.ItemID AS Code, ")
           + employeeName(QStringLiteral("u"), QStringLiteral("c.UserID")) + QStringLiteral(" AS [REQUESTED BY], ")
           + QStringLiteral("c.Stat AS STAT, c.Specimen AS SPECIMEN, "
                            "CASE WHEN d.DoctorID IS NULL THEN c.RequestDoctorName "
                            "ELSE CONCAT(d.LastName, ', ', d.FirstName) END AS [REQUESTING DOCTOR], "
                            "c.StationID AS STATION, c.Remarks AS REMARKS, c.RequestNum AS [REQUEST NUM] "
                            "FROM STATION..tbNurseCommunicationFile c")
           + employeeJoin(QStringLiteral("u"), QStringLiteral("c.UserID"))
           + QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = c.RequestDoctorCode"
                            " WHERE c.IDNum = ? AND ISNULL(c.RecordStatus, '') = ''"
                            " ORDER BY c.RequestDate, c.RequestNum");
}

// Newest first; entries with the same TransDate are ordered by the higher VitalSignID, which keeps
// the order stable.
QString vitalSignList()
{
    return QStringLiteral("SELECT v.TransDate AS [DATE / TIME], v.BloodPressure AS [BLOOD PRESSURE], "
                          "v.Temperature AS Temperature, v.RespiratoryRate AS [RESPIRATORY RATE], "
                          "v.PulseRate AS [PULSE RATE], v.OxygenSaturation AS [Oxygen Saturation], ")
           + employeeName(QStringLiteral("u"), QStringLiteral("v.UserID"))
           + QStringLiteral(" AS Encoder, v.ItemID AS ItemID, v.Protocol AS Protocol, v.Remarks AS Remarks, "
                            "v.Remarks2 AS Remarks2, v.ScheduleTime AS ScheduleTime "
                            "FROM STATION..tbNurseVitalSigns v")
           + employeeJoin(QStringLiteral("u"), QStringLiteral("v.UserID"))
           + QStringLiteral(" WHERE v.IDNum = ? ORDER BY v.TransDate DESC, v.VitalSignID DESC");
}

} // namespace

clsRequest::clsRequest(QObject *parent)
    : WardActivityComponent(parent)
{
}

clsRequest::~clsRequest() = default;

QString clsRequest::statement(const QString &listType)
{
    // Blanks around the type are ignored, so " 2 " gives the pending list.
    const QString type = listType.trimmed();
    if (type == QLatin1String(Processed) || type == QLatin1String(WithResults))
        return processedList(type == QLatin1String(WithResults));
    if (type == QLatin1String(Pending))
        return pendingList();
    if (type == QLatin1String(VitalSigns))
        return vitalSignList();
    return QString();
}

db::Recordset clsRequest::GetRequests(const QString &connectionString, const QString &idNum, const QString &listType)
{
    const QString sql = statement(listType);
    // An unknown type returns here, before a connection is asked for, so it costs no database
    // work.
    if (sql.isEmpty())
        return db::Recordset();
    // Field names are matched without regard to case ("Request Date/Time",
    // "REQUEST DATE/TIME").
    static const QStringList dates = {QStringLiteral("Request Date/Time"), QStringLiteral("PROCESS DATE/TIME"),
                                      QStringLiteral("RESULT DATE/TIME"), QStringLiteral("DATE / TIME"),
                                      QStringLiteral("ScheduleTime")};
    // One set of date columns serves all list types: the first three names belong to the request
    // lists, the last two to the vital signs. A date column renamed in a builder must be renamed
    // there as well, or it no longer matches.
    return wardactivity::datesAsText(m_data.connectionFor(connectionString).query(sql, {idNum.trimmed()}), dates, true);
}
