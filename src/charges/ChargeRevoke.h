#pragma once

// The posted list's "Revoke" (and its double-click): the checks, the
// confirmation, the validation with its reason, rights "22" (and "38" at
// the site that revokes packages by right), the supervisor where the
// hospital asks for one, then charging::revokeCharge in one transaction
// that first finds the account still open, the patient not cleared and the
// charge not revoked meanwhile by another workstation; then the list and
// the fund's figures are read again.

#include "services/charging/ChargeRevocation.h"

class frmCharge;
namespace ui { class FlexGrid; }

namespace charges {

void RevokeCharge(frmCharge &window);

// The charge of a row of a posted list (STATION..List_All_DRCharges);
// the columns a narrower list lacks are empty.
charging::PostedCharge postedChargeAt(const ui::FlexGrid &list, int row);

} // namespace charges
