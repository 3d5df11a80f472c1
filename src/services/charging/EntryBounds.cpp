/*
 * Checks a quantity or amount against a fixed upper limit and returns the refusal message, or
 * nothing when it passes; a value equal to the limit passes.
 */
#include "services/charging/EntryBounds.h"

namespace charging {

Decimal largestQuantity()
{
    return Decimal(99999);
}

Decimal largestAmount()
{
    // Built from text so that the .99 is held exactly.
    return Decimal::leading(QStringLiteral("999999999.99"));
}

std::optional<QString> quantityTooLarge(const Decimal &quantity)
{
    if (quantity <= largestQuantity())
        return std::nullopt;
    return QStringLiteral("Quantity should not be more than 99,999. Please check the quantity entered.");
}

std::optional<QString> amountTooLarge(const Decimal &amount)
{
    if (amount <= largestAmount())
        return std::nullopt;
    return QStringLiteral("Amount should not be more than 999,999,999.99. Please check the quantity and the price "
                          "entered.");
}

} // namespace charging
