#pragma once

// The cells of the late-charge entry grid: the shared pricing with the
// late-charge rules, and one refusal of its own: an oxygen row charged
// without a PSI reading ("Is this a PSI Oxygen?" answered No) takes a
// quantity above 0 only, refused where it is typed, as any other row's
// quantity is (such a row has no amount and could never be posted).
// No item is taken while the window shows no mother: it would be priced
// for nobody.

#include "services/charging/ChargeEntryGrid.h"

#include <functional>

namespace charging { class ChargeItemPricing; }

namespace latecharges {

class LateChargeCellRules : public charging::ChargeCellRules {
public:
    // Becomes the grid's cell rules in place of `pricing`.
    LateChargeCellRules(charging::ChargeEntryGrid &grid, charging::ChargeItemPricing &pricing);

    // Whether the window shows a mother; without one an item is refused.
    void setPatientShown(std::function<bool()> shown) { m_patientShown = std::move(shown); }
    // True when a mother is shown; otherwise says to choose her first.
    bool patientOrRefuse() const;

    bool itemCodeEntered() override;
    bool quantityEntered() override;
    bool unitPriceEntered() override;
    bool amountEntered() override;

private:
    charging::ChargeEntryGrid &m_grid;
    charging::ChargeItemPricing &m_pricing;
    std::function<bool()> m_patientShown;
};

} // namespace latecharges
