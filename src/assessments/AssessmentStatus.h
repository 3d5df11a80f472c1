#pragma once

// The assessments a window lists, by their status: "Given" once the cashier
// has processed one (it may still be reprinted, not revoked), "REVOKED"
// once revoked (neither); any other status is open. A revoke changes only
// the open rows of the assessment and records the reason typed for it.

#include "charges/ChargeSlipPrint.h"

#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;
class frmCashAssessment;
namespace db { class Connection; }
namespace ui { class FlexGrid; }

namespace assessments {

// The columns of a window's list that the reprint and revoke read.
namespace ListColumn {
enum : int { Key = 1, Number = 6, AssessedAt = 9, Status = 11 };
}

// Reads the assessments of `idNum` into `list` (STATION..sp_DR_AssessmentStatus,
// every field from column 1 on); without one the list is disabled and
// `message` shows instead. `revoke` is shown when there are rows.
void loadAssessmentList(ui::FlexGrid &list, QLineEdit &message, QPushButton &revoke, const QString &idNum,
                        bool showAmount);

// Revokes the open rows of the assessment `number` that holds the row `key`
// of `idNum`, for `userCode` with `reason`, in one transaction; how many rows
// changed. The row, listed open, must still be: one the cashier processed or
// another workstation revoked since is db::ChangedMeanwhile and nothing changes.
int revokeAssessment(db::Connection &connection, const QString &idNum, const QString &key, const QString &number,
                     const QString &userCode, const QString &reason);

// The list's current row, or -1 when it has none.
int listedRow(const ui::FlexGrid &list);

// What a window says when it refuses or repeats a revoke.
struct RevokeTexts {
    QString processed;           // the row is "Given"
    QString revoked;             // the row is "REVOKED"
    QString noRight;             // the validated user lacks right "22"
    QString notRevokedQuestion;  // asked while nobody validates (empty: asked once)
    // The list column named in "Are you sure you want to revoke ...?",
    // asked before the validation (-1: not asked).
    int confirmedColumn = -1;
};

// The revoke of `list`'s current row, assessed under `idNum`: its status
// first, then the validation (a cancellation: the reason may be asked) and
// right "22" of the validated user; then the open rows are revoked and the
// count is reported. Once it ran, or found the assessment changed meanwhile,
// `revoke` is disabled until the list is clicked again and `reloadList` runs.
void revokeListedAssessment(const ui::FlexGrid &list, QPushButton &revoke, const QString &idNum, const RevokeTexts &texts,
                            const std::function<void()> &reloadList);

// The reprint of `list`'s current row, assessed under `idNum`, under
// `heading`, at the assessment's own date and time: refused with
// `revokedText` for a revoked one, then a validation; printed only when the
// station prints slips, and not when another workstation revoked it since
// the list was read (said, and `reloadList` runs). `remarks` gives the
// slip's remarks for the assessment's number (none: empty). `modal`: the
// modal preview, over a modal window.
void reprintListedAssessment(const ui::FlexGrid &list, const QString &idNum, charges::ChargeSlipHeading heading,
                             const QString &revokedText, const std::function<void()> &reloadList,
                             const std::function<QString(const QString &number)> &remarks = {}, bool modal = false);

// "Reprint" and "Revoke" of the cash assessment window, on its list's current row.
void ReprintCashAssessment(frmCashAssessment &window);
void RevokeCashAssessment(frmCashAssessment &window);

} // namespace assessments
