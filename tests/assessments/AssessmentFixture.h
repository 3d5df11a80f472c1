#pragma once

// Cash assessments on the pricing tests' catalogue: the admission 700101
// (room R-A, class "A") and the visit 700201B, amounts shown and slips
// printed, the counter row at Chargeslip 41, IChargeSlip 11, OChargeSlip 21,
// AssessNum 41. The window is opened as the chart's command opens it.

#include "ChargingFixture.h"

class AssessmentWindow;
class frmCashAssessment;

namespace assesstest {

class AssessmentTest : public chargetest::PricingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window, opened for `idNum` as the chart's "CASH Assessment Entry" opens it.
    frmCashAssessment &openWindow(const QString &idNum = Admission);
    // Types `text` into the cell's editor and presses Enter, as the nurse does.
    static void typeIntoCell(AssessmentWindow &window, const QString &text);
    // Types department, item and quantity into the grid, one Enter each.
    static void enterRow(charging::ChargeEntryGrid &grid, const QString &department, const QString &item,
                         const QString &quantity);
    // A "CSlipFormat" (empty: none) and FifteenCSlipFormat, loaded.
    void useSlipFormat(const QString &format, bool fifteen, const QString &birFormat = QString());

    int count(const char *fromWhere, const QVariantList &params = {});
    QVariant scalar(const QString &sql, const QVariantList &params = {});
};

} // namespace assesstest
