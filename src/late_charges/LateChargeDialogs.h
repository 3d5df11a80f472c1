#pragma once

// The pricing's dialogs as late-charge posting shows them: those of charge
// entry, except that a fee list closed without a pick leaves a fee of 0
// (the pricing then charges nothing), not the fee picked the time before.

#include "charges/ChargeDialogs.h"

namespace latecharges {

class LateChargeDialogs : public charges::ChargeDialogs {
public:
    bool pickDoctorFee(const QString &doctorCode, const QString &doctorName, charging::Decimal &fee) override;
};

} // namespace latecharges
