#pragma once

// The clinical assessment's item cell: priced as a cash assessment, then, for
// an examination or service row (not a stock item, not a doctor), the remarks
// and the laboratory specimen are asked and kept in the row's columns 15 and
// 16. The rest of the row's cells are the pricing's.

#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargeItemPricing.h"

#include <functional>
#include <optional>

namespace assessments {

namespace clinicalcol {
enum : int {
    Specimen = 15,
    Remarks = 16,
    Count = 17,
};
}

struct ClinicalRemarksAnswer;

// Asks the remarks of the examination `examId` of department `deptId`.
using AskClinicalRemarks = std::function<ClinicalRemarksAnswer(const QString &examId, const QString &deptId)>;

// The rate letter of a clinical examination (A to H select RateA to RateH):
// a visit takes "G" at HOJIX and "A" elsewhere; an admission its room's class
// when rates go by accommodation (or for CT and HS at TEGOK), else the
// hospital's clinical rate.
QString clinicalRateLetter(const QString &idNum, const QString &roomId, const QString &department);

// The grid and pricing settings of the clinical assessment: the cash
// assessment's, with 17 columns, the stat surcharge on every unit, the
// laboratory's largest quantity, the PSI reading as the oxygen quantity
// and packages by the room's class.
charging::ChargeEntryGrid::Options clinicalGridOptions();
charging::PricingRules clinicalPricingRules();

class ClinicalCellRules : public charging::ChargeCellRules {
public:
    ClinicalCellRules(charging::ChargeEntryGrid &grid, charging::ChargeItemPricing &pricing, AskClinicalRemarks ask,
                      std::function<charging::ChargePatient()> patient);

    bool itemCodeEntered() override;
    bool quantityEntered() override { return m_pricing.quantityEntered(); }
    bool unitPriceEntered() override { return m_pricing.unitPriceEntered(); }
    bool amountEntered() override { return m_pricing.amountEntered(); }

private:
    // The department's examination catalogue, searched when no service of
    // its section was picked; false when nothing was charged.
    bool examinationEntered(const QString &typed);
    // A pharmacy or supply item of a department without a stock location,
    // priced at its in-patient selling price.
    bool drugEntered(const QString &typed, const QString &department);
    // A service of the department's own section, priced by the clinical
    // rate letter: true when taken, false when refused, nothing when none
    // was picked.
    std::optional<bool> serviceEntered(const QString &typed);
    // Quantity 1, the amount, the remarks, then the zero-price refusal;
    // false when the row was refused.
    bool completed(int row);
    // The refusal of a price that is not above 0: the row emptied (it keeps
    // its number), the editor on its department.
    bool pricedAboveZero(int row);
    void askRemarks(int row);

    charging::ChargeEntryGrid &m_grid;
    charging::ChargeItemPricing &m_pricing;
    AskClinicalRemarks m_ask;
    std::function<charging::ChargePatient()> m_patient;
};

}   // namespace assessments
