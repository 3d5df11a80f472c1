#pragma once

// The assessments a window lists, by their status: "Given" once the cashier
// has processed one (it may still be reprinted, not revoked), "REVOKED"
// once revoked (neither); any other status is open. A revoke changes only
// the open rows of the assessment and records the reason typed for it.

#include <QString>

class frmCashAssessment;
namespace db { class Connection; }

namespace assessments {

// The columns of a window's list that the reprint and revoke read.
namespace ListColumn {
enum : int { Key = 1, Number = 6, AssessedAt = 9, Status = 11 };
}

// Revokes the open rows of the assessment that holds the row `key` of
// `idNum`, for `userCode` with `reason`, in one transaction; how many rows
// changed (0: it was processed or revoked meanwhile).
int revokeAssessment(db::Connection &connection, const QString &idNum, const QString &key, const QString &userCode,
                     const QString &reason);

// "Reprint" and "Revoke" of the cash assessment window, on its list's current row.
void ReprintCashAssessment(frmCashAssessment &window);
void RevokeCashAssessment(frmCashAssessment &window);

} // namespace assessments
