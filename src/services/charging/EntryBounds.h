#pragma once

// The largest quantity and amount a typed entry cell takes, shared by every
// window that posts charges or assessments. A cell is refused
// where it is typed when its value is above them, so nothing is ever written
// rounded (1e20 as a double) or cut short by the stored column.
//
// Quantity: 99,999. No station dispenses more of one item on one slip (a
// box of gauze is 100, a day of oxygen some 30,000 PSI), and five digits
// leave room for the PSI consumed of a full tank.
// Amount and unit price: 999,999,999.99. The money columns are read as
// doubles, which keep 15 significant digits exactly: eleven digits before
// the point and two after stay exact to the centavo in every sum of a slip.

#include "services/charging/Decimal.h"

#include <QString>

#include <optional>

namespace charging {

Decimal largestQuantity();
Decimal largestAmount();

// The message refusing a typed quantity above the bound, or nothing.
std::optional<QString> quantityTooLarge(const Decimal &quantity);
// The message refusing a unit price or an amount above the bound, or nothing.
std::optional<QString> amountTooLarge(const Decimal &amount);

} // namespace charging
