#pragma once

// The charge window's save ("&Save"): refusals, the nurse's confirmation,
// the validation, the requesting doctor, then every complete row posted
// under one slip number in one transaction (charging::postCharges). A
// refused or failed save leaves the grid as it was and posts nothing.

class frmCharge;

namespace charges {

void SaveCharges(frmCharge &window);

} // namespace charges
