#pragma once

// The posted list's "Revoke" (and its double-click): the checks, the
// confirmation, the validation with its reason, rights "22" (and "38" at
// the site that revokes packages by right), the supervisor where the
// hospital asks for one, then charging::revokeCharge in one transaction and
// the list read again.

class frmCharge;

namespace charges {

void RevokeCharge(frmCharge &window);

} // namespace charges
