/*
 * Supplies fallback report calls when services/Reports.h is absent: preparing a report throws, the
 * other two do nothing.
 */
#include "chart/PendingServices.h"

#include "platform/db/Connection.h"

#if !__has_include("services/Reports.h")
void PrepareReport(const QString &reportPath, const QVariantList &)
{
    throw db::DbError(QStringLiteral("The report engine is not available to open ") + reportPath);
}
void PrepareSubreport(const QString &, const QVariantList &) {}
void ShowReport(bool, const QString &, bool, bool) {}
#endif
