#pragma once

// Late charges on the pricing tests' catalogue: its mother (700001) was
// admitted (700101, room R-A, class "A") and had a visit (700201B); both are
// discharged and billed, not invoiced. A second mother (700002) is invoiced
// (700102) and a third (700003) discharged on cash basis, not billed
// (700103). The window is opened as the main window's command opens it.

#include "ChargingFixture.h"

#include "late_charges/ReceivablePatient.h"
#include "support/late_charges/ReceivableSearchDriver.h"

class frmRecievable;
class frmSearchRecievable;

namespace latetest {

// The window's "Search Patient" as a nurse uses it.
using testsupport::searchAndChooseReceivable;

class LateChargeTest : public chargetest::PricingTest {
protected:
    static inline const QString Invoiced = QStringLiteral("700102");
    static inline const QString CashBasis = QStringLiteral("700103");

    void SetUp() override;
    void TearDown() override;

    // The grid and pricing of the fixture under the late-charge rules,
    // amounts shown, changed by `change`.
    void useLateCharges(const std::function<void(charging::PricingRules &)> &change = {});

    // The rows of `tables` ("DB..table"), each as its table and values.
    QStringList snapshot(const QStringList &tables);
    // Runs `save` with its 1st, 2nd, ... write to `tables` ("DB.table")
    // failing, and `check` after each failure, until a run succeeds;
    // returns the number of that run.
    int failEachWriteInTurn(const QStringList &tables, const std::function<void()> &save, const std::function<void()> &check);

    // The window, loaded and shown.
    frmRecievable &openWindow();
    // The window with the admission (or visit) chosen and its header loaded.
    frmRecievable &openWithPatient(const QString &idNum = Admission);
    // The hospital shows amounts (and prints slips when `printSlips`), and
    // every validation passes as N001.
    void showAmountsValidatingAs001(bool printSlips);
    // Types into the window's cell editor as a nurse does, then Enter
    // (unless `enter` is false).
    static void key(frmRecievable &window, const QString &text, bool enter = true);
};

} // namespace latetest
