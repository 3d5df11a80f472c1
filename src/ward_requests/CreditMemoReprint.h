#pragma once

// Reprinting a credit memo's slip: its print lines are written again from
// the memo's stock-card lines in one transaction, then the slip shows them.

#include <QString>

class clsDrug;
namespace db { class Connection; }

namespace wardrequests {

// Rewrites the print lines of `memo` of the visit (as `userCode`) and
// shows its slip. False when the memo has no stock-card line. Throws.
bool ReprintCreditMemo(db::Connection &conn, clsDrug &drug, bool supplies, const QString &idNum, const QString &memo,
                       const QString &userCode);

}   // namespace wardrequests
