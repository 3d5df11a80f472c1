#pragma once

#include <QString>

namespace testsupport {

// What User Logs lists for a transaction type ("Cancel Request", ...) on the
// server's today, as the nurse views it: the window opened, its period
// widened by a day either side, the type chosen and "View" clicked; the text of the
// modal preview that opens, a row a line ("date | visit | remarks | user |
// workstation"). Empty when no preview opened.
QString userLogsListing(const QString &transactionType);

} // namespace testsupport
