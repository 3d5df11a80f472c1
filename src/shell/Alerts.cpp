/*
 * Runs the stored procedures behind the main window's alert polls and reduces each result to a
 * yes/no answer or a count.
 */
#include "shell/Alerts.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace shell {

bool HasVerifiedResults(db::Connection &connection, const QString &departmentCode)
{
    // Only the presence of a row counts; its columns are not read.
    return !connection.call(QStringLiteral("Station..sp_Nurse_Get_ResultsAutoPrint"), {departmentCode}).isEmpty();
}

bool HasPatientsForDischarge(db::Connection &connection, const QString &departmentCode)
{
    return !connection.call(QStringLiteral("STATION..sp_Nurse_Get_Patient_ForDischarge"), {departmentCode}).isEmpty();
}

int DischargeNoticeCount(db::Connection &connection)
{
    const db::Recordset rs = connection.call(QStringLiteral("STATION..spDR_LoadDischargeNoticeCount"));
    return rs.isEmpty() ? 0 : int(rs.number("RecCount"));
}

} // namespace shell
