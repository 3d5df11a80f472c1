#pragma once

// The charge window's save ("&Save"): refusals, the nurse's confirmation,
// the validation, the requesting doctor, then every complete row posted
// under one slip number in one transaction (charging::postCharges). A
// refused or failed save leaves the grid as it was and posts nothing.

#include <QString>

class frmCharge;
struct ChartPatient;

namespace charges {

void SaveCharges(frmCharge &window);

// The patient's charges may still change: the account is open and the
// station has not cleared the patient (each refusal tells the nurse why).
bool chargesMayChange(const ChartPatient &patient, const QString &idNum);

} // namespace charges
