#include "assessments/clinical/ClinicalCellRules.h"

#include "assessments/clinical/frmClinicalAssessmentRemarks.h"

namespace assessments {

namespace col = charging::col;

charging::ChargeEntryGrid::Options clinicalGridOptions()
{
    charging::ChargeEntryGrid::Options o = charging::ChargeEntryGrid::Options::cashAssessment();
    // Columns 15 and 16 hold the specimen and remarks; with no packages in
    // this grid the package column's meaning never applies.
    o.columns = clinicalcol::Count;
    o.noPackageItemExclude = false;
    o.dontMixPackages = false;
    return o;
}

charging::PricingRules clinicalPricingRules()
{
    charging::PricingRules r = charging::PricingRules::cashAssessment();
    r.statSurchargePerUnit = true;
    r.showMarkUp = false;   // column 16 is the remarks here
    return r;
}

ClinicalCellRules::ClinicalCellRules(charging::ChargeEntryGrid &grid, charging::ChargeItemPricing &pricing,
                                     AskClinicalRemarks ask)
    : m_grid(grid), m_pricing(pricing), m_ask(std::move(ask))
{
    m_grid.setCellRules(this);
}

bool ClinicalCellRules::itemCodeEntered()
{
    const int row = m_grid.Row();
    const bool accepted = m_pricing.itemCodeEntered();
    const QString department = m_grid.TextMatrix(row, col::Department).trimmed();
    const bool examination = m_grid.TextMatrix(row, col::Location).trimmed().isEmpty() && department != QLatin1String("MD");
    if (!accepted || !examination || m_grid.TextMatrix(row, col::Description).trimmed().isEmpty() || !m_ask)
        return accepted;
    const ClinicalRemarksAnswer answer = m_ask(m_grid.TextMatrix(row, col::ItemCode).trimmed(), department);
    m_grid.setTextMatrix(row, clinicalcol::Specimen, answer.ClinicalSpecimenCode);
    m_grid.setTextMatrix(row, clinicalcol::Remarks, answer.ClinicalRemarks);
    return accepted;
}

}   // namespace assessments
