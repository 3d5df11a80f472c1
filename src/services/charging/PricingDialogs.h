#pragma once

// What the pricing of a charge row asks of the user besides message boxes:
// a doctor's fee, a mark-up, an oxygen tank's readings, a doctors' meal
// amount and a supervisor's approval of a price. The charge-entry
// subsystem shows its dialogs for them (frmDoctorsFee, frmMarkUp,
// frmPSIReading, frmMeals, frmSupervisorAccessCode); tests answer from a
// script.

#include "services/charging/Decimal.h"

#include <QString>

namespace charging {

class ChargeEntryGrid;

class PricingDialogs {
public:
    virtual ~PricingDialogs() = default;

    // The doctor's professional fee: false when the doctor has no active fee
    // above 0 (nothing is shown); otherwise the fee list is shown and `fee`
    // is what it leaves (the previous pick when closed without one).
    virtual bool pickDoctorFee(const QString &doctorCode, const QString &doctorName, Decimal &fee) = 0;

    // The mark-up dialog: leaves chargingValues().MarkUpValue (0: none) and
    // MarkUpOperation.
    virtual void chooseMarkUp() = 0;

    // The oxygen reading of `row` of `grid` (code and description from its
    // columns 2 and 3): writes the row's readings and leaves the PSI consumed
    // in chargingValues().PSIReadingQuantity (0: none saved).
    virtual void readOxygen(ChargeEntryGrid &grid, int row) = 0;

    // The doctors' meal of a row: shows `amount` and `remarks`; on OK leaves
    // chargingValues().MealAmount and MealRemarks.
    virtual void enterDoctorsMeal(const QString &procedure, const QString &remarks, const Decimal &amount) = 0;

    // A supervisor's approval of a changed unit price: the supervisor's
    // code, "" when refused or cancelled.
    virtual QString approvePriceChange() = 0;
};

} // namespace charging
