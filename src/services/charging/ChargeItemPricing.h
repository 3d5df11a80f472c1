#pragma once

// The pricing of a charge row as the nurse enters it: the item-code cell
// (services, doctors' fees, procedures, medicines and supplies), and the
// quantity, unit-price and amount cells. It fills the row of a
// ChargeEntryGrid and answers the grid whether each cell is accepted.
//
// Rules are read from PricingRules: the hospital's settings and switches,
// and the differences between the windows that price rows this way (charge
// entry is the reference; late-charge posting differs in its rate letter,
// its texts and the questions it leaves out). Money is computed with exact
// decimals (Decimal) and written as the cells hold it.
//
//   charging::ChargeLookups lookups;
//   charging::ChargeEntryGrid grid(lookups);
//   charging::ChargeItemPricing pricing(grid, dialogs);    // sets itself as the grid's cell rules
//   pricing.setPatient([this] { return charging::ChargePatient{txtId->text(), txtRoom->text(), openedFor().PatientType}; });

#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/Decimal.h"
#include "wider/CodeSearchRecords.h"

#include <QString>

#include <functional>
#include <optional>

namespace charging {

class PricingDialogs;

// The patient a row is priced for, as the window's header shows it.
struct ChargePatient {
    QString txtId;          // admission number, or a visit number ending in "B"
    QString txtRoom;
    QString patientType;    // CurrentPatientType: "I" or "O"
    QString roomClass;      // CurrentRoomClass of the patient the window works for (packages)
};

struct PricingRules {
    // The hospital's settings (HospitalSettings).
    bool showAmount = false;
    bool allowEditAmount = false;
    bool allowZeroAmountForORProcedures = false;
    bool showMarkUp = false;
    bool allowZeroOnHand = false;          // the stock tests run only while it is set
    bool companyPrice = false;
    bool isStat = false;
    Decimal cashStatRate;                  // percent
    int psiComputationType = 0;
    bool appendDrugDescription = false;
    QString siteCode;

    // The switches of Parameters.
    bool enableHMORate = false;
    bool rateIforER = false;
    bool hmoRateByRoomClass = false;
    bool useNewMarkUp = false;
    bool internationalRate = false;
    bool inventoryRoomClassRate = false;
    bool checkPNF = false;
    bool noPNFByPass = false;
    bool supplyRateByPatientType = false;
    bool showDosage = false;
    bool supervisorEditsPrice = false;

    // What differs between the windows that price this way.
    enum class RateLetter {
        PatientClassification,   // charge entry: the patient's classification, the site's HMO rule
        RateTypeOrRoomClass,     // late charges: a visit's rate type, an admission's room class
        RateA,                   // a walk-in: no admission, no class, always the "A" rate
    };
    RateLetter rateLetter = RateLetter::PatientClassification;
    bool askPostedToday = true;         // a service or item posted today is asked about
    bool statSurcharge = true;          // the quantity asks "Is it Stat/Holiday?"
    bool doctorsMeal = true;            // "DR" rows take a doctors' meal amount
    bool supervisorApproval = true;     // a changed unit price may need a supervisor
    // Doctors' fees: only an "MD" row (exactly), always from the fee list;
    // otherwise also "SN" and editable-price departments, and with amounts
    // shown a doctor without fee rows is priced by the room's class.
    bool feesOnlyForMD = false;
    // A fee list closed without a pick leaves the fee at 0: the doctor is
    // taken off the row and nothing is charged.
    bool feeMustBePicked = false;
    // A rate letter without a price column empties the unit price (a price
    // left from the row's earlier item would otherwise be charged).
    bool clearPriceWithoutRate = false;
    // A dosage's frequency becomes the quantity and the amount follows it.
    bool dosageSetsAmount = false;
    // An inactive item is refused only when its code was typed (not picked).
    bool inactiveOnlyWhenTyped = true;
    // A service's quantity is set to 1 even when the row already had one.
    bool serviceQuantityAlwaysOne = false;
    // The AR code of a stock item: GetARCode(department, these two).
    QString stockARDepartment = QStringLiteral("DR");
    QString stockARTransType = QStringLiteral("1");
    // The AR code of a service row: GetARCode(department, this, "1").
    QString serviceARDepartment = QStringLiteral("DR");
    // A laboratory ("LB") row takes at most the examination's largest
    // quantity (GetLabExamMaxQty): 1 unless it is an open-quantity procedure.
    bool labQuantityLimit = false;
    // A refused quantity hides the editor (the nurse clicks the cell to type
    // again) instead of opening it on the cell again.
    bool quantityRefusalHidesEditor = false;
    // Medicines and supplies at their out-patient selling price, whoever the patient.
    bool alwaysOutPatientPrice = false;
    // At the site "HOJIX" a pharmacy ("PH") row takes the out-patient selling
    // price, whoever the patient (in place of any price found before).
    bool pharmacyOutPriceAtHojix = false;
    // A doctor's fee is typed into the unit price (the row starts at 0):
    // no fee list, no rate, no zero-amount refusal.
    bool doctorFeeTyped = false;
    // A service or item priced 0 is refused (unless amounts are shown or it
    // is a procedure).
    bool zeroAmountRefused = true;
    // A unit price below the looked-up one is refused as the other
    // refusals are; otherwise (charge entry) in a plain box.
    bool priceFloorAsNotification = false;
    // Every refusal of the item entry (a department without services, a
    // missing or repeated item, a quantity, a unit price, an amount, each
    // bound) shows in a plain box (an OK button, no title, no icon), as a
    // walk-in's do, not under "Notification" with the information icon. The
    // inactive item, and the grid's unknown department, are told under
    // "Notification" whatever this says.
    bool plainRefusals = false;
    QString typedItemMissingMessage = QStringLiteral("Code does not exist.");
    QString pickedItemMissingMessage = QStringLiteral("Item code does not exist.");
    QString inactiveItemMessage = QStringLiteral("Record is inactive. Please check build file of items.");
    QString typedItemRepeatedMessage = QStringLiteral("Can't charge the same Medicine/Supply.");
    QString pickedItemRepeatedMessage = QStringLiteral("Can't charge the same medicine/supply.");
    QString noRateMessage = QStringLiteral("No rate set for room class ");
    QString repeatedServiceMessage = QStringLiteral("Can't charge the same service.");
    QString amountNotPositiveMessage = QStringLiteral("Amount should be greater than zero(0)!");
    QString amountBelowMinimumMessage = QStringLiteral("Total amount should be greater than or equal to QTY * Unit Price!");
    // The stat surcharge is taken on every unit (quantity x price x rate),
    // not on one unit only.
    bool statSurchargePerUnit = false;
    // How a procedure is marked up: charge entry asks the mark-up dialog
    // only under IsShowMarkUp (after the RUV rate); a cash assessment always
    // asks it (after the RUV rate) and multiplies by the value whatever its
    // operation; a walk-in asks it only for a "DR" procedure, without an
    // RUV rate, and multiplies.
    enum class ProcedureMarkUp { WhenShown, AlwaysAsFactor, DRProceduresAsFactor };
    ProcedureMarkUp procedureMarkUp = ProcedureMarkUp::WhenShown;
    // An "OX" quantity asks whether the oxygen is charged by PSI reading.
    bool psiOxygen = true;
    // The PSI reading is the quantity (empty when none was saved, so the
    // row is not complete) and the unit price is the price of up to 100 PSI,
    // whatever the computation type (the clinical assessment).
    bool psiQuantityFromReading = false;
    // A stock code ending in "P" is a package, priced by the room class of
    // the window's patient (CurrentRoomClass, GetPackageRate); empty for a
    // class without a package rate.
    bool packageRate = false;
    QString zeroQuantityMessage = QStringLiteral("Quantity should be greater than zero(0)!");

    // Charge entry with the settings and switches as loaded now.
    static PricingRules chargeEntry();
    // Late-charge posting: no posted-today question, no stat surcharge, no
    // doctors' meal and no supervisor; the rate letter from the visit's rate
    // type or the room's class; its own texts.
    static PricingRules lateCharges();
    // A cash assessment: no posted-today question, no doctors' meal, no
    // supervisor, no company price, no HMO or international rate and no PNF
    // check; the rate letter from the visit's rate type or the room's class;
    // the stat surcharge of one unit; AR codes under "ERM"; the laboratory
    // quantity limit; its own texts.
    static PricingRules cashAssessment();
    // A walk-in assessment: the cash assessment's rules with services at
    // their "A" rate, medicines and supplies at the out-patient price,
    // doctors' fees typed, no stat question and no zero-amount refusal.
    static PricingRules walkIn();
};

class ChargeItemPricing : public ChargeCellRules {
public:
    // Becomes the grid's cell rules.
    ChargeItemPricing(ChargeEntryGrid &grid, PricingDialogs &dialogs);

    void setRules(const PricingRules &rules) { m_rules = rules; }
    const PricingRules &rules() const { return m_rules; }
    // Where the patient's header values are read, each time a row is priced.
    void setPatient(std::function<ChargePatient()> patient) { m_patient = std::move(patient); }

    bool itemCodeEntered() override;
    bool quantityEntered() override;
    bool unitPriceEntered() override;
    bool amountEntered() override;

private:
    bool doctorFeeEntered(const ChargePatient &patient);
    bool otherRevenueEntered(const ChargePatient &patient);
    bool stockItemEntered(const ChargePatient &patient);
    QString rateLetterFor(const ChargePatient &patient);
    // False when the price could not be read (the row has been refused).
    bool priceByRateLetter(const ChargePatient &patient, const QString &letter, const OtherRevenueRecordType &rates);
    void markUp();
    // The mark-up dialog; a value above 0 multiplies the unit price.
    void markUpAsFactor();
    bool zeroAmountChecked();
    bool isZeroAmountProcedure();
    // A procedure whose amount is typed: the amount, and the unit price it
    // makes; false (refused) for a quantity of 0.
    bool tookTypedAmount(const Decimal &amount, const Decimal &quantity);
    // Empties the row from column `from` and puts the editor, emptied, on
    // column `editorCol` of the row.
    void restartRow(int from, int editorCol);

    QString cell(int col) const;
    void setCell(int col, const QString &text);
    // A computed amount is kept to the centavo (half away from zero) where it
    // is computed, so the grid, the stored row, the lists and the slip agree.
    void setCell(int column, const Decimal &value)
    {
        setCell(column, (column == col::Amount ? value.rounded(2) : value).toText());
    }
    Decimal number(int col) const;
    int row() const;

    ChargeEntryGrid &m_grid;
    PricingDialogs &m_dialogs;
    PricingRules m_rules = PricingRules::chargeEntry();
    std::function<ChargePatient()> m_patient;
};

} // namespace charging
