#pragma once

// Charge rows priced on a small catalogue: the grid, its lookups and pricing,
// the code search and drug component on the test's database, and dialogs
// that answer from a script. A mother is admitted (700101, room R-A of class
// "A") and has an out-patient visit (700201B, rate type "A").

#include "support/HospitalRows.h"
#include "support/TestSupport.h"
#include "support/chart/ChartFixtures.h"   // readable texts in failure messages (PrintTo)

#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargeItemPricing.h"
#include "services/charging/ChargeLookups.h"
#include "services/charging/ChargingValues.h"
#include "services/charging/PricingDialogs.h"
#include "wider/clsCodeSearch.h"
#include "wider/clsDrug.h"

#include <QDateTime>

#include <functional>
#include <optional>

namespace chargetest {

using charging::Decimal;
namespace col = charging::col;

// What the user answers in the pricing's dialogs.
class ScriptedDialogs : public charging::PricingDialogs {
public:
    std::optional<Decimal> doctorFee;   // nothing: the doctor has no fee rows
    Decimal markUpValue;
    int markUpOperation = 0;
    int oxygenConsumed = 0;             // 0: the reading dialog is closed without saving
    Decimal mealAmount;
    QString mealRemarks;
    QString supervisor;                 // "": the supervisor refuses

    int feePicks = 0, markUps = 0, readings = 0, meals = 0, approvals = 0;

    bool pickDoctorFee(const QString &, const QString &, Decimal &fee) override
    {
        if (!doctorFee)
            return false;
        ++feePicks;
        fee = *doctorFee;
        return true;
    }
    void chooseMarkUp() override
    {
        ++markUps;
        charging::chargingValues().MarkUpValue = markUpValue;
        if (markUpValue.isPositive())
            charging::chargingValues().MarkUpOperation = markUpOperation;
    }
    void readOxygen(charging::ChargeEntryGrid &grid, int row) override
    {
        ++readings;
        if (oxygenConsumed <= 0) {
            grid.setTextMatrix(row, col::PSIMark, QStringLiteral("0"));
            return;
        }
        grid.setTextMatrix(row, col::InitialReading, QStringLiteral("2000"));
        grid.setTextMatrix(row, col::LastReading, QString::number(2000 - oxygenConsumed));
        grid.setTextMatrix(row, col::TankNumber, QStringLiteral("T-1"));
        charging::chargingValues().PSIReadingQuantity = oxygenConsumed;
    }
    void enterDoctorsMeal(const QString &, const QString &, const Decimal &) override
    {
        ++meals;
        charging::chargingValues().MealAmount = mealAmount;
        charging::chargingValues().MealRemarks = mealRemarks;
    }
    QString approvePriceChange() override
    {
        ++approvals;
        validation().SupervisorCode = supervisor;
        validation().ValidationRemarks = supervisor.isEmpty() ? QString() : QStringLiteral("Allowed ");
        return supervisor;
    }
};

class PricingTest : public testsupport::StationTest {
protected:
    static inline const QString Admission = QStringLiteral("700101");
    static inline const QString Visit = QStringLiteral("700201B");

    void SetUp() override;
    void TearDown() override;

    void exec(const QString &sql, const QVariantList &params = {}) { conn().execute(sql, params); }
    // The rules in use: those of the loaded settings, changed by `change`.
    void useRules(const std::function<void(charging::PricingRules &)> &change);
    void useLateChargeRules(const std::function<void(charging::PricingRules &)> &change);
    // A feature switch of tbNurseSetup set to "1" and loaded (the shared
    // lookups read the switches themselves).
    void setSwitch(const QString &key);
    // The patient the rows are priced for.
    void priceFor(const QString &idNum, const QString &room, const QString &type);

    // Types `text` into the editor and presses Enter.
    void type(const QString &text)
    {
        grid.setEditorText(text);
        grid.keyEnter();
    }
    // Moves the editor to a cell, as a click does.
    void go(int row, int column) { grid.click(row, column); }
    QString cell(int row, int column) const { return grid.TextMatrix(row, column); }
    QStringList messages() const { return prompts->texts(); }

    charging::ChargeLookups lookups;
    charging::ChargeEntryGrid grid{lookups};
    ScriptedDialogs dialogs;
    charging::ChargeItemPricing pricing{grid, dialogs};
    clsCodeSearch codeSearch;
    clsDrug drug;
    charging::PricingRules rules;
    charging::ChargePatient patientShown;
};

} // namespace chargetest
