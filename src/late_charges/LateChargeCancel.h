#pragma once

// Cancelling one late charge of the posted list: the standing amount, the
// nurse's confirmation, a validation with its reason, right "22" of the
// validated user, the supervisor where the hospital asks for one; then, in
// one transaction, the amount is verified again and the charge reversed
// (a stock item on the stock card with a bill adjustment, a service by a
// cancelling bill line). The reason typed is kept; the patient type and
// room follow the loaded patient. Another workstation's cancellation of the
// same charge, or Billing's invoice, meanwhile stores nothing and says so.

#include "services/charging/ChargeRevocation.h"

class clsDrug;
class frmRecievable;
namespace db { class Connection; }

namespace latecharges {

// Reverses the charge in one transaction that first finds the account not
// invoiced and the charge not revoked meanwhile (db::ChangedMeanwhile
// otherwise, nothing written).
void revokeLateCharge(db::Connection &connection, clsDrug &drug, const charging::PostedCharge &charge,
                      const charging::RevocationContext &context);

// "Revoke" and a double-click on the posted list.
void CancelLateCharge(frmRecievable &window);

} // namespace latecharges
