#pragma once

// Saving the late charges of the "Receivable Update" window: every check
// before the first write, then one transaction that takes one charge-slip
// number ("C<n>D" forms) and posts every complete row under it (the shared
// charge posting) and clears the patient's LateCharges mark; the original
// slip is printed from the values the window showed when it was saved.

#include "charges/ChargeSlipPrint.h"
#include "services/charging/ChargePosting.h"

#include <QDateTime>
#include <QString>

#include <optional>

class clsDrug;
class frmRecievable;
namespace db { class Connection; }
namespace ui { class FlexGrid; }

namespace latecharges {

// The posting's settings for the late-charge patient of the window's header.
charging::PostingContext lateChargeContext(const QString &hospNum, const QString &idNum, const QString &room);

// Posts the complete rows, and the items left out of a charged package
// (`unusedPackageItems`, the picker's grid; may be null), in one
// transaction that first finds the account not invoiced meanwhile
// (db::ChangedMeanwhile); nothing is written when it throws. An empty slip number: no
// row was complete, nothing was written.
charging::PostedSlip postLateCharges(db::Connection &connection, clsDrug &drug, charging::ChargeEntryGrid &grid,
                                     const charging::PostingContext &context,
                                     const ui::FlexGrid *unusedPackageItems = nullptr);

// What the slip prints of the window, taken before the window resets.
struct LateChargeSlip {
    QString slipNumber;
    charges::ChargeSlipHeading heading;
};
LateChargeSlip slipOf(const frmRecievable &window, const QString &slipNumber, const QDateTime &postedAt);

// The layout of a late-charge slip: the save's on the preprinted form, a
// reprint's on the form the nurse chooses (nothing: she escaped the question).
std::optional<QString> lateChargeSlipLayout(bool reprint);
// Prints a slip: the save's "ORIGINAL COPY" on the preprinted form; a
// reprint "REPRINTED COPY" on the form the nurse chooses.
void printLateChargeSlip(const LateChargeSlip &slip, const QString &userCode, const QString &userName, bool reprint);

// "&Save" of the window.
void SaveLateCharges(frmRecievable &window);
// "Reprint" of the window: the slip of the posted list's picked row
// (charges::reprintPostedSlip).
void ReprintLateChargeSlip(frmRecievable &window);

} // namespace latecharges
