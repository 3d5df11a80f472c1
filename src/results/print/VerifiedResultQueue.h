#pragma once

// The station's queue of verified results waiting to be printed: its
// listings, and the claim and mark that take an item out of it. A
// workstation claims an item before it prints it (a conditional update: one
// workstation wins), marks it printed when the print went out, and lets the
// claim go when the print failed, so the item stays in the queue.

#include "platform/db/Recordset.h"

#include <QString>

namespace db { class Connection; }

namespace results::print {

enum class QueueKind { Laboratory, Xray, CT, Ultrasound };

// The section code an item is marked with: "LB", "XR", "CT", "US".
QString queueSection(QueueKind kind);

// The station's waiting items of a kind (STATION..sp_Nurse_Get_LabAutoPrint,
// STATION..sp_Nurse_Get_RadiologyAutoPrint with the radiology number).
db::Recordset listQueue(db::Connection &connection, QueueKind kind, const QString &stationCode);

// A claim of this workstation's print, different for every item printed.
QString newClaimToken();
// True when `token` now holds the item: it is not printed and nobody else
// holds a claim younger than ten minutes.
bool claimQueueItem(db::Connection &connection, const QString &requestNum, const QString &token);
// Lets a claim go (the print failed): the item waits for the next print.
void releaseQueueItem(db::Connection &connection, const QString &requestNum, const QString &token);
// The laboratory has result lines for the request (without a request
// number: for the charge slip) of the admission or visit.
bool labResultExists(db::Connection &connection, const QString &idNum, const QString &requestNum, const QString &csNumber);
// STATION..sp_Comm_UpdateMasterFile: the item was printed and leaves the queue.
void markQueueItemPrinted(db::Connection &connection, const QString &requestNum, QueueKind kind);

} // namespace results::print
