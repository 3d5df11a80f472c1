#include "late_charges/LateChargeDialogs.h"

#include "charges/frmDoctorsFee.h"
#include "platform/ui/WindowRegistry.h"

namespace latecharges {

bool LateChargeDialogs::pickDoctorFee(const QString &doctorCode, const QString &doctorName, charging::Decimal &fee)
{
    // The list sets its fee only on a pick.
    ui::window<frmDoctorsFee>().SelectedDoctorFee = charging::Decimal();
    return ChargeDialogs::pickDoctorFee(doctorCode, doctorName, fee);
}

} // namespace latecharges
