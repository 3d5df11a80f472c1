#pragma once

// The cells of the late-charge entry grid: the shared pricing with the
// late-charge rules, and one refusal of its own: an oxygen row charged
// without a PSI reading ("Is this a PSI Oxygen?" answered No) takes a
// quantity above 0 only, refused where it is typed, as any other row's
// quantity is (such a row has no amount and could never be posted).

#include "services/charging/ChargeEntryGrid.h"

namespace charging { class ChargeItemPricing; }

namespace latecharges {

class LateChargeCellRules : public charging::ChargeCellRules {
public:
    // Becomes the grid's cell rules in place of `pricing`.
    LateChargeCellRules(charging::ChargeEntryGrid &grid, charging::ChargeItemPricing &pricing);

    bool itemCodeEntered() override;
    bool quantityEntered() override;
    bool unitPriceEntered() override;
    bool amountEntered() override;

private:
    charging::ChargeEntryGrid &m_grid;
    charging::ChargeItemPricing &m_pricing;
};

} // namespace latecharges
