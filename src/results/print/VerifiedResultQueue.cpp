/*
 * Holds the database side of the print queue. Items are listed by section, claimed by writing a
 * random token into their row, and then either marked printed or released with the same token. The
 * claim lives in the database row and not in memory, so other workstations see it.
 */
#include "results/print/VerifiedResultQueue.h"

#include "platform/db/Connection.h"

#include <QUuid>

namespace results::print {

QString queueSection(QueueKind kind)
{
    switch (kind) {
    case QueueKind::Laboratory:
        return QStringLiteral("LB");
    case QueueKind::Xray:
        return QStringLiteral("XR");
    case QueueKind::CT:
        return QStringLiteral("CT");
    case QueueKind::Ultrasound:
        return QStringLiteral("US");
    }
    return {};
}

db::Recordset listQueue(db::Connection &connection, QueueKind kind, const QString &stationCode)
{
    if (kind == QueueKind::Laboratory)
        return connection.call(QStringLiteral("STATION..sp_Nurse_Get_LabAutoPrint"), {stationCode});
    // The radiology procedures number the sections 1 X-ray, 2 CT, 3 ultrasound.
    const int number = kind == QueueKind::Xray ? 1 : kind == QueueKind::CT ? 2 : 3;
    return connection.call(QStringLiteral("STATION..sp_Nurse_Get_RadiologyAutoPrint"), {stationCode, number});
}

QString newClaimToken()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool claimQueueItem(db::Connection &connection, const QString &requestNum, const QString &token)
{
    // Test and write are one UPDATE, so of two workstations trying together the second finds the
    // first one's token and changes no row. The server's clock decides the age: a claim set at
    // 10:00 still blocks at 10:09 and can be taken over at 10:11, so a crashed workstation does
    // not hold an item for good.
    return connection.execute(
               QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET PrintClaim = ?, PrintClaimDate = GETDATE()"
                              " WHERE RequestNum = ? AND PrintedDate IS NULL"
                              " AND (PrintClaim IS NULL OR PrintClaimDate < DATEADD(minute, -10, GETDATE()))"),
               {token, requestNum.trimmed()})
           == 1;
}

void releaseQueueItem(db::Connection &connection, const QString &requestNum, const QString &token)
{
    // Matching the token keeps this from clearing the claim of a workstation that has since taken
    // the item over.
    connection.execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET PrintClaim = NULL, PrintClaimDate = NULL"
                                      " WHERE RequestNum = ? AND PrintClaim = ?"),
                       {requestNum.trimmed(), token});
}

bool labResultExists(db::Connection &connection, const QString &idNum, const QString &requestNum, const QString &csNumber)
{
    const QString request = requestNum.trimmed();
    // The request fills three placeholders because they bind by position. With request "123" the
    // charge slip is ignored; only an empty request compares it.
    return !connection
                .query(QStringLiteral("SELECT TOP 1 1 AS Found FROM LABORATORY..tbLabResult WHERE IDNum = ? AND "
                                      "((? <> '' AND RequestNum = ?) OR (? = '' AND ChargeSlip = ?))"),
                       {idNum.trimmed(), request, request, request, csNumber.trimmed()})
                .isEmpty();
}

void markQueueItemPrinted(db::Connection &connection, const QString &requestNum, QueueKind kind)
{
    connection.call(QStringLiteral("STATION..sp_Comm_UpdateMasterFile"), {requestNum.trimmed(), queueSection(kind)});
}

} // namespace results::print
