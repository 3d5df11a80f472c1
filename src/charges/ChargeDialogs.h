#pragma once

// The dialogs the pricing of a charge row shows: the fee list, the mark-up
// dialog, the oxygen reading, the doctors' meal and the supervisor's code.
// The charge-entry window prices with these; so may the other windows that
// price rows the same way.

#include "services/charging/PricingDialogs.h"

namespace charges {

class ChargeDialogs : public charging::PricingDialogs {
public:
    bool pickDoctorFee(const QString &doctorCode, const QString &doctorName, charging::Decimal &fee) override;
    void chooseMarkUp() override;
    void readOxygen(charging::ChargeEntryGrid &grid, int row) override;
    void enterDoctorsMeal(const QString &procedure, const QString &remarks, const charging::Decimal &amount) override;
    QString approvePriceChange() override;
};

} // namespace charges
