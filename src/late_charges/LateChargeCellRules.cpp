#include "late_charges/LateChargeCellRules.h"

#include "platform/ui/Prompts.h"
#include "services/charging/ChargeItemPricing.h"
#include "services/charging/Decimal.h"

#include <QStringList>

#include <array>

namespace latecharges {

namespace col = charging::col;

LateChargeCellRules::LateChargeCellRules(charging::ChargeEntryGrid &grid, charging::ChargeItemPricing &pricing)
    : m_grid(grid), m_pricing(pricing)
{
    m_grid.setCellRules(this);
}

bool LateChargeCellRules::patientOrRefuse() const
{
    if (!m_patientShown || m_patientShown())
        return true;
    // A row priced for nobody would be posted at the rate of whichever
    // mother is searched next.
    prompts::information(QStringLiteral("Please choose the patient first (Search Patient), then enter her charges."),
                         QStringLiteral("Notification"));
    return false;
}

bool LateChargeCellRules::itemCodeEntered()
{
    return patientOrRefuse() && m_pricing.itemCodeEntered();
}

bool LateChargeCellRules::unitPriceEntered()
{
    return m_pricing.unitPriceEntered();
}

bool LateChargeCellRules::amountEntered()
{
    return m_pricing.amountEntered();
}

bool LateChargeCellRules::quantityEntered()
{
    const int row = m_grid.Row();
    if (m_grid.TextMatrix(row, col::Department).trimmed() != QLatin1String("OX"))
        return m_pricing.quantityEntered();

    // What the pricing writes, to be put back when the quantity is refused.
    static constexpr std::array<int, 6> Written = {col::Quantity,       col::Amount,      col::PSIMark,
                                                   col::InitialReading, col::LastReading, col::TankNumber};
    QStringList before;
    for (int c : Written)
        before << m_grid.TextMatrix(row, c);
    const QString typed = m_grid.editorText();
    if (!m_pricing.quantityEntered())
        return false;
    // Charged by the typed quantity (no reading): the row keeps what was typed.
    const bool byTypedQuantity = m_grid.TextMatrix(row, col::PSIMark) == QLatin1String("0")
                                 && m_grid.TextMatrix(row, col::Quantity) == typed;
    if (!byTypedQuantity || charging::Decimal::leading(typed).isPositive())
        return true;
    for (int i = 0; i < int(Written.size()); ++i)
        m_grid.setTextMatrix(row, Written[i], before[i]);
    prompts::information(QStringLiteral("Quantity should be greater than zero(0)!"), QStringLiteral("Notification"));
    m_grid.EnterCell();
    return false;
}

} // namespace latecharges
