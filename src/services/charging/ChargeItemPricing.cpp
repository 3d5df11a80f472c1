/*
 * Prices and checks what is entered in the item, quantity, unit-price and amount cells of the
 * charge grid's current row. The grid calls the rule of the cell being entered; it reads the
 * editor's text, writes its results into the row's cells, and answers true to let the editor move
 * on or false to keep the cell. The item step has to come first, because the later steps multiply,
 * compare or replace the unit price and looked-up price it leaves in the row. A PricingRules
 * value, built by the factory of each window, selects the branches taken. Some dialog answers come
 * back through the shared chargingValues(), so they are read right after the dialog closes.
 */
#include "services/charging/ChargeItemPricing.h"

#include "platform/db/Connection.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/charging/ChargeLookups.h"
#include "services/charging/ChargingValues.h"
#include "services/charging/EntryBounds.h"
#include "services/charging/PricingDialogs.h"
#include "services/checks/CatalogueLookups.h"
#include "services/checks/CheckValues.h"
#include "services/checks/PatientChecks.h"
#include "services/checks/RateLetter.h"
#include "services/checks/RequestChecks.h"
#include "services/pickers/Pickers.h"

namespace charging {

namespace {

// The kind passed to pickers::searchCode must match the record read afterwards: DoctorRecord,
// DosageRecord or OtherRevenueRecord of the same CodeSearchRecords.
constexpr int DoctorsKind = 1;
constexpr int DosagesKind = 16;
constexpr int OtherRevenuesKind = 21;

const QString Notification = QStringLiteral("Notification");

// A box with its text and an OK button alone: no title, no icon.
void plainBox(const QString &text)
{
    prompts::show(text, prompts::Buttons::Ok, prompts::Icon::None, QString());
}

// A refusal of the item entry, in the box the window's rules ask for.
void refuse(const PricingRules &rules, const QString &text)
{
    if (rules.plainRefusals)
        plainBox(text);
    else
        prompts::information(text, Notification);
}
const QString Confirmation = QStringLiteral("Confirmation");

const QString WholeQuantity = QStringLiteral("You are only allowed to enter whole number for quantity.");
// A quantity that is no number at all (the oxygen quantity is otherwise not
// checked) is refused rather than written into the row.
const QString QuantityNotANumber = QStringLiteral("Quantity should be a number.");
// The international rate multiplies the whole unit price; a price that is
// no number (a missing rate) cannot be raised.
const QString PriceNotANumber =
    QStringLiteral("The unit price of the item is not a number, so the international rate cannot be applied. "
                   "Please contact EDP for further assistance.");

QString letterRate(const OtherRevenueRecordType &r, QChar letter)
{
    switch (letter.unicode()) {
    case 'A': return r.RateA;
    case 'B': return r.RateB;
    case 'C': return r.RateC;
    case 'D': return r.RateD;
    case 'E': return r.RateE;
    case 'F': return r.RateF;
    case 'G': return r.RateG;
    case 'H': return r.RateH;
    case 'I': return r.RateI;
    default: return QString();
    }
}

} // namespace

// The base for the other factories: they start from this result and override fields, so a setting
// added here reaches those windows too unless they reset it. The settings are copied at the time
// of the call; a later change of a setting needs a newly built PricingRules. Fields not set here
// keep the defaults of the struct.
PricingRules PricingRules::chargeEntry()
{
    const HospitalSettingsValues &s = settings();
    const clsParameters &p = Parameters();
    PricingRules r;
    r.showAmount = s.IsShowAmount;
    r.allowEditAmount = s.IsAllowEditAmount;
    r.allowZeroAmountForORProcedures = s.IsAllowZeroAmountForORProcedures;
    r.showMarkUp = s.IsShowMarkUp;
    r.allowZeroOnHand = s.AllowZeroOnHand;
    r.companyPrice = s.IsCompanyPrice;
    r.isStat = s.IsStat;
    // Turned into a Decimal once, so the surcharge in quantityEntered() is worked out entirely in
    // decimal arithmetic.
    r.cashStatRate = Decimal::fromDouble(s.CashStatRate);
    r.psiComputationType = s.PSIOxygenComputationType;
    r.appendDrugDescription = s.AppendDrugDescCharge;
    r.siteCode = s.SiteCode;
    r.enableHMORate = p.EnableDRHMORate();
    r.rateIforER = p.RateIforER();
    r.hmoRateByRoomClass = p.DRHMORateByRoomClass();
    r.useNewMarkUp = p.UseNewDRMarkUp();
    r.internationalRate = p.AllowInternationalRate();
    r.inventoryRoomClassRate = p.InventoryRoomClassRate();
    r.checkPNF = p.CheckPNF();
    r.noPNFByPass = p.NoPNFByPass();
    r.supplyRateByPatientType = p.SupplyRateBasePType();
    r.showDosage = p.ShowDosagePostMedicines();
    r.supervisorEditsPrice = p.SupervisorEditAmountPostCharge();
    return r;
}

// Starts from the hospital's settings and then fixes what this window does differently, whatever
// those settings say: companyPrice, for example, ends up false even where the hospital has it on.
PricingRules PricingRules::lateCharges()
{
    PricingRules r = chargeEntry();
    r.rateLetter = RateLetter::RateTypeOrRoomClass;
    r.askPostedToday = false;
    r.statSurcharge = false;
    r.doctorsMeal = false;
    r.supervisorApproval = false;
    r.noRateMessage = QStringLiteral("No rate defined for room class ");
    r.repeatedServiceMessage = QStringLiteral("Can't charge the same Service!");
    r.amountNotPositiveMessage = QStringLiteral("Amount should be greater than zero(0).");
    r.amountBelowMinimumMessage = QStringLiteral("Total Amount should be greater than or equal to QTY * Unit Price!");
    r.companyPrice = false;
    // Narrows the fee path to "MD" rows and also switches off the rate lookup in
    // doctorFeeEntered(), so the fee comes from the fee dialog even when amounts are shown.
    r.feesOnlyForMD = true;
    r.feeMustBePicked = true;
    r.clearPriceWithoutRate = true;
    r.dosageSetsAmount = true;
    // An inactive stock item is refused when it was picked from the list as well, not just when
    // its code was typed.
    r.inactiveOnlyWhenTyped = false;
    r.serviceQuantityAlwaysOne = true;
    r.stockARDepartment = QStringLiteral("OR");
    r.stockARTransType = QStringLiteral("3");
    r.priceFloorAsNotification = true;
    r.pickedItemMissingMessage = QStringLiteral("Code does not exist!");
    r.pickedItemRepeatedMessage = QStringLiteral("Can't charge the same Medicine/Supply.");
    return r;
}

// Shares the room-class rate letters with the late-charge rules but turns off the HMO, ER and
// international adjustments, so the letter found from the visit or room is the one priced.
// walkIn() builds on this result, so a change here carries over to it.
PricingRules PricingRules::cashAssessment()
{
    PricingRules r = chargeEntry();
    r.rateLetter = RateLetter::RateTypeOrRoomClass;
    r.askPostedToday = false;
    r.doctorsMeal = false;
    r.supervisorApproval = false;
    r.companyPrice = false;
    r.enableHMORate = false;
    r.rateIforER = false;
    r.internationalRate = false;
    r.checkPNF = false;
    r.showDosage = false;
    r.stockARDepartment = QStringLiteral("ERM");
    r.stockARTransType = QStringLiteral("1");
    r.serviceARDepartment = QStringLiteral("ERM");
    r.priceFloorAsNotification = true;
    r.noRateMessage = QStringLiteral("No rate defined for room class ");
    r.repeatedServiceMessage = QStringLiteral("Can't charge the same service!");
    r.typedItemMissingMessage = QStringLiteral("Code does not exist!");
    r.pickedItemMissingMessage = QStringLiteral("Code does not exist!");
    r.inactiveItemMessage = QStringLiteral("Record is inactive. Please enter an active item.");
    r.typedItemRepeatedMessage = QStringLiteral("Can't charge the same Medicine/Supply!");
    r.pickedItemRepeatedMessage = QStringLiteral("Can't charge the same Medicine/Supply.");
    // Opens the mark-up dialog for each procedure item regardless of showMarkUp, and multiplies
    // the price by the chosen value.
    r.procedureMarkUp = ProcedureMarkUp::AlwaysAsFactor;
    r.pharmacyOutPriceAtHojix = true;
    return r;
}

// Built on cashAssessment(), not directly on chargeEntry(), so overrides made there hold here
// unless they are set again below.
PricingRules PricingRules::walkIn()
{
    PricingRules r = cashAssessment();
    r.rateLetter = RateLetter::RateA;
    r.statSurcharge = false;
    r.labQuantityLimit = false;
    // Settles the stock price without asking about the patient's visit or rate type.
    r.alwaysOutPatientPrice = true;
    r.pharmacyOutPriceAtHojix = false;   // its packages keep their class rate
    r.doctorFeeTyped = true;
    r.zeroAmountRefused = false;
    r.procedureMarkUp = ProcedureMarkUp::DRProceduresAsFactor;
    // An "OX" row then goes through the ordinary whole-number quantity check, without the PSI
    // question, and its typed unit price is taken like that of other rows.
    r.psiOxygen = false;
    r.packageRate = true;
    r.zeroQuantityMessage = QStringLiteral("Quantity should be greater than Zero!");
    r.plainRefusals = true;
    r.repeatedServiceMessage = QStringLiteral("Can't charge the same Service !");
    r.pickedItemRepeatedMessage = QStringLiteral("Can't charge the same Medicine/Supply !");
    return r;
}

// Registers itself as the grid's cell rules. The grid keeps a bare pointer, so this object must
// live as long as the grid may call its rules, and a second pricing object on the same grid would
// take over from the first.
ChargeItemPricing::ChargeItemPricing(ChargeEntryGrid &grid, PricingDialogs &dialogs)
    : m_grid(grid), m_dialogs(dialogs)
{
    m_grid.setCellRules(this);
}

// Read from the grid on each call rather than remembered, so cell(), setCell() and number() follow
// the current cell. Code that moves the current cell to another row in the middle of a rule would
// redirect the writes after it.
int ChargeItemPricing::row() const
{
    return m_grid.Row();
}

QString ChargeItemPricing::cell(int col) const
{
    return m_grid.TextMatrix(row(), col);
}

void ChargeItemPricing::setCell(int col, const QString &text)
{
    m_grid.setTextMatrix(row(), col, text);
}

// Decimal::leading hands back a plain Decimal, with no sign that the text was not a number. Where
// that difference matters, the rules use Decimal::parse and test its optional.
Decimal ChargeItemPricing::number(int col) const
{
    return Decimal::leading(cell(col));
}

// Empties the row from column `from` on, and the editor with it, then reopens the editor on
// `editorCol`. The explicit PositionCellEditor() is needed because setCurrentCell() does nothing
// when that cell is already current. Mind the argument order: PositionCellEditor() takes the
// column first, setCurrentCell() the row first.
void ChargeItemPricing::restartRow(int from, int editorCol)
{
    m_grid.clearRow(row(), from);
    m_grid.setEditorText(QString());
    m_grid.setCurrentCell(row(), editorCol);
    m_grid.PositionCellEditor(editorCol, row());
}

// --- item code ---------------------------------------------------------------------

bool ChargeItemPricing::itemCodeEntered()
{
    const QString department = cell(col::Department);
    // A department outside the grid's list is let through with nothing looked up or written; the
    // item cell does no pricing for it.
    if (!m_grid.IsDepartmentListed(department))
        return true;
    // The patient source is optional: without one, the lookups below run with a default
    // ChargePatient.
    const ChargePatient patient = m_patient ? m_patient() : ChargePatient{};
    // Stock is asked about first, so a department with a stock location is priced as stock even
    // when its price is editable. The stock path then takes its location from the shared
    // checkValues(), so no other location lookup should come between this call and that one.
    if (m_grid.lookups().loadRevenueLocation(department))
        return stockItemEntered(patient);
    const QString d = department.trimmed();
    // With feesOnlyForMD only "MD" is priced as a doctor's fee. Otherwise "SN" and the departments
    // with an editable price go that way as well, and what is left is priced as a service.
    if (m_rules.feesOnlyForMD ? department == QLatin1String("MD")
                              : d == QLatin1String("SN") || d == QLatin1String("MD")
                                    || m_grid.lookups().isEditablePriceRevenue(department))
        return doctorFeeEntered(patient);
    return otherRevenueEntered(patient);
}

// Resolves the typed text to a doctor, fills the row with quantity 1, then finds the fee in one of
// three ways: left at 0 to be typed, read from the doctor's rate for the patient's class, or
// picked in the fee dialog. A search without a pick returns before anything is written to the row.
bool ChargeItemPricing::doctorFeeEntered(const ChargePatient &patient)
{
    CodeSearchRecords picked;
    if (!pickers::searchCode(m_grid.editorText(), DoctorsKind, std::nullopt, picked))
        return false;
    const DoctorRecordType &doctor = picked.DoctorRecord;
    m_grid.setEditorText(doctor.ResultCode);
    setCell(col::ItemCode, doctor.ResultCode);
    setCell(col::Description, doctor.LastName.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    setCell(col::Quantity, QStringLiteral("1"));

    if (m_rules.doctorFeeTyped) {
        // The nurse types the fee: the row waits at 0 for it.
        for (int c : {col::UnitPrice, col::Amount, col::LookedUpPrice})
            setCell(c, QStringLiteral("0"));
        return true;
    }
    // The rate is looked up only when amounts are shown and HasDoctorBill() answers false; other
    // cases go to the fee dialog. An out-patient is rated by the OPD rate type, others by the
    // class of their room.
    if (!m_rules.feesOnlyForMD && m_rules.showAmount && !HasDoctorBill(cell(col::ItemCode).trimmed())) {
        const QString roomClass = IsOutPatientVisit(patient.txtId) ? GetOPDRateType(patient.txtId) : GetRoomClassID(patient.txtRoom);
        const QString rate = Decimal::fromDouble(GetDoctorRate(cell(col::ItemCode), roomClass)).toText();
        setCell(col::UnitPrice, rate);
        setCell(col::Amount, rate);
        // Kept beside the unit price because unitPriceEntered() compares a typed price with this
        // cell. The amount can equal the rate because the quantity was just set to 1.
        setCell(col::LookedUpPrice, rate);
    } else {
        Decimal fee;
        if (!m_dialogs.pickDoctorFee(cell(col::ItemCode), cell(col::Description), fee)) {
            prompts::critical(QStringLiteral("No Record(s) found in the Doctor's Fee table! \r\n")
                                  + QStringLiteral("Please contact EDP for further assistance."),
                              Notification);
            restartRow(col::Department, col::Department);
            return false;
        }
        // The dialog can answer true and still leave a fee of 0 or less. This rule clears the row
        // from the item code on but keeps the department, while a missing fee record above clears
        // the department too.
        if (m_rules.feeMustBePicked && !fee.isPositive()) {
            restartRow(col::ItemCode, col::ItemCode);
            return false;
        }
        setCell(col::UnitPrice, fee);
        setCell(col::Amount, fee);
        setCell(col::LookedUpPrice, fee);
    }
    return zeroAmountChecked();
}

// Finds the service, refuses a repeated one, then builds the unit price in layers: the rate of the
// patient's letter, the procedure price and mark-up, and the international rate. The amount and
// the looked-up price are taken only after the last layer, so they must stay at the end.
bool ChargeItemPricing::otherRevenueEntered(const ChargePatient &patient)
{
    const QString department = cell(col::Department).trimmed();
    CodeSearchRecords picked;
    if (!pickers::searchCode(m_grid.editorText().trimmed(), OtherRevenuesKind, department, picked)) {
        // A search closed without a pick is the nurse's choice; one that had
        // nothing to offer says why nothing happened.
        const QString typed = m_grid.editorText().trimmed();
        if (!m_grid.lookups().hasServices(department))
            refuse(m_rules, QStringLiteral("Department ") + department + QStringLiteral(" has no services to charge here")
                                + (typed.isEmpty() ? QString() : QStringLiteral(": ") + typed + QStringLiteral(" was not found"))
                                + QStringLiteral(". Please refer to the list of department codes."));
        return false;
    }
    const OtherRevenueRecordType &revenue = picked.OtherRevenueRecord;
    m_grid.setEditorText(revenue.ResultCode);
    // This check and the next come before the first setCell(), so a refusal leaves the row's cells
    // as they were; only the editor's text has changed to the code found.
    if (m_rules.askPostedToday && CheckItemPostedToday(patient.txtId, m_grid.editorText(), department))
        return false;
    if (m_grid.IsItemRepeated(m_grid.editorText())) {
        refuse(m_rules, m_rules.repeatedServiceMessage);
        return false;
    }
    setCell(col::ItemCode, revenue.ResultCode);
    setCell(col::Description, revenue.OtherRevenue);
    // Without serviceQuantityAlwaysOne a quantity already in the row survives a change of item,
    // and the amount below is worked out with it: quantity 3 and a new price of 200 give 600.
    if (m_rules.serviceQuantityAlwaysOne || cell(col::Quantity).isEmpty())
        setCell(col::Quantity, QStringLiteral("1"));
    if (department == QLatin1String("DR"))
        setCell(col::ORSection, GetORSection(cell(col::ItemCode)));

    m_grid.lookups().refreshPatient(patient.txtId);
    // Answers false only when the HMO rate could not be read, and the row has been restarted by
    // then, so there is nothing to undo here.
    if (!priceByRateLetter(patient, rateLetterFor(patient), revenue))
        return false;

    // This mode marks up "DR" procedures alone and skips GetProcedureRUV(). The other modes treat
    // procedures of any department, and let a positive RUV replace the letter's rate before the
    // mark-up is applied to it.
    if (m_rules.procedureMarkUp == PricingRules::ProcedureMarkUp::DRProceduresAsFactor) {
        if (department == QLatin1String("DR") && m_grid.lookups().isProcedureItem(cell(col::ItemCode).trimmed(), department))
            markUpAsFactor();
    } else if (m_grid.lookups().isProcedureItem(cell(col::ItemCode).trimmed(), department)) {
        const Decimal ruv = Decimal::fromDouble(GetProcedureRUV(patient.txtId, cell(col::ItemCode).trimmed()));
        if (ruv.isPositive())
            setCell(col::UnitPrice, ruv);
        if (m_rules.procedureMarkUp == PricingRules::ProcedureMarkUp::AlwaysAsFactor)
            markUpAsFactor();
        else if (m_rules.showMarkUp)
            markUp();
    }

    if (m_rules.internationalRate && IsInternationalPatient(patient.txtId)) {
        const std::optional<Decimal> price = Decimal::parse(cell(col::UnitPrice));
        if (!price) {
            prompts::critical(PriceNotANumber, Notification);
            restartRow(col::ItemCode, col::ItemCode);
            return false;
        }
        // Applied after the mark-up, so it raises the marked-up price: 500 becomes 550, and with
        // quantity 2 the amount below is 1100. The factor is read from text to avoid going through
        // a binary double.
        setCell(col::UnitPrice, *price * Decimal::leading(QStringLiteral("1.1")));
    }
    setCell(col::Amount, number(col::Quantity) * number(col::UnitPrice));
    setCell(col::ARCode, GetARCode(cell(col::Department).trimmed(), m_rules.serviceARDepartment, QStringLiteral("1")));
    // Copied after all adjustments, so the floor for a typed price includes the mark-up and the
    // international rate.
    setCell(col::LookedUpPrice, cell(col::UnitPrice));
    return zeroAmountChecked();
}

// Picks the letter that selects the rate column. The overrides run in order and the last one wins:
// a patient whose class gives "C" becomes "H" as an HMO patient when enableHMORate is set, and "I"
// if also an ER patient with rateIforER set. The result can be empty, which priceByRateLetter()
// reports as no rate.
QString ChargeItemPricing::rateLetterFor(const ChargePatient &patient)
{
    // Asked at most once per pricing: it runs a statement.
    std::optional<bool> hmo;
    auto isHMO = [&] {
        if (!hmo)
            hmo = IsHMOPatient(patient.txtId);
        return *hmo;
    };
    QString letter;
    if (m_rules.rateLetter == PricingRules::RateLetter::RateA)
        return QStringLiteral("A");
    // The same choice as for a doctor's rate: the OPD rate type for an out-patient visit, the
    // class of the room otherwise.
    if (m_rules.rateLetter == PricingRules::RateLetter::RateTypeOrRoomClass)
        letter = IsOutPatientVisit(patient.txtId) ? GetOPDRateType(patient.txtId) : GetRoomClassID(patient.txtRoom);
    else if (m_rules.siteCode != QLatin1String("NAQP"))
        letter = GetPatientRateLetter(patient.txtId, patient.patientType, patient.txtRoom);
    else if (isHMO())
        letter = QStringLiteral("H");
    if (m_rules.enableHMORate && isHMO())
        letter = QStringLiteral("H");
    if (m_rules.rateIforER && IsERPatient(patient.txtId))
        letter = QStringLiteral("I");
    return letter;
}

bool ChargeItemPricing::priceByRateLetter(const ChargePatient &patient, const QString &letter,
                                          const OtherRevenueRecordType &rates)
{
    // A letter that is not exactly one character becomes the null QChar. That sorts below "A", so
    // an empty or longer text lands in the no-rate branch instead of being cut to its first
    // character.
    const QChar l = letter.size() == 1 ? letter.at(0) : QChar();
    bool byClass = false;
    if (l == QLatin1Char('H'))
        byClass = m_rules.hmoRateByRoomClass;
    else if (l == QLatin1Char('I'))
        byClass = m_rules.hmoRateByRoomClass && IsHMOPatient(patient.txtId);
    else if (l < QLatin1Char('A') || l > QLatin1Char('G')) {
        // The message is only a notice: the answer is true and the caller goes on to the mark-up
        // and amount. Unless clearPriceWithoutRate empties it, the unit-price cell keeps what it
        // held before.
        refuse(m_rules, m_rules.noRateMessage + letter + QStringLiteral("."));
        if (m_rules.clearPriceWithoutRate)
            setCell(col::UnitPrice, QString());
        return true;   // the item goes on
    }
    if (!byClass) {
        setCell(col::UnitPrice, Decimal::leading(letterRate(rates, l)));
        return true;
    }
    try {
        // Looks the rate up by the row's department and item code, so the caller has to write the
        // item code before it asks for the price.
        setCell(col::UnitPrice, Decimal::fromDouble(ReadHMORateByClass(patient.txtId, patient.txtRoom,
                                                                       cell(col::Department), cell(col::ItemCode))));
        return true;
    } catch (const std::exception &e) {
        // A rate that cannot be read is not a rate of 0.
        ShowUnexpectedError(e);
        restartRow(col::ItemCode, col::ItemCode);
        return false;
    }
}

// Lets the user choose a mark-up and applies it to the row's unit price. The dialog leaves its
// answer in chargingValues(); a value of 0 or less leaves the price as it is.
void ChargeItemPricing::markUp()
{
    m_dialogs.chooseMarkUp();
    const ChargingValues &v = chargingValues();
    if (!v.MarkUpValue.isPositive())
        return;
    const Decimal price = number(col::UnitPrice);
    if (m_rules.useNewMarkUp) {
        // In the newer scheme the value is a fraction for operation 1 and a sum for operation 2: a
        // price of 200 with 0.15 becomes 230, and with 50 added becomes 250. Any other operation
        // leaves the price alone.
        if (v.MarkUpOperation == 1)
            setCell(col::UnitPrice, price * (Decimal(1) + v.MarkUpValue));
        else if (v.MarkUpOperation == 2)
            setCell(col::UnitPrice, price + v.MarkUpValue);
        return;
    }
    // In the older scheme the value is the whole factor: 200 with 1.15 becomes 230. The MarkUp
    // cell then receives the percentage, (1.15 - 1) * 100 = 15.
    setCell(col::UnitPrice, price * v.MarkUpValue);
    setCell(col::MarkUp, ((v.MarkUpValue - Decimal(1)) * Decimal(100)).toText().trimmed());
}

// Takes the value as a factor whatever MarkUpOperation says: 500 with 1.2 becomes 600. Unlike
// markUp(), it records no percentage in the MarkUp cell.
void ChargeItemPricing::markUpAsFactor()
{
    m_dialogs.chooseMarkUp();
    const Decimal value = chargingValues().MarkUpValue;
    if (value.isPositive())
        setCell(col::UnitPrice, number(col::UnitPrice) * value);
}

// The last test of an item's pricing, run on the finished unit price. It refuses a price of 0 or
// less only while amounts are hidden, and lets procedure items through. A refusal has already
// emptied the row, so callers simply pass the answer on.
bool ChargeItemPricing::zeroAmountChecked()
{
    if (!m_rules.zeroAmountRefused || m_rules.showAmount || number(col::UnitPrice).isPositive()
        || m_grid.lookups().isProcedureItem(cell(col::ItemCode).trimmed(), cell(col::Department).trimmed()))
        return true;
    prompts::critical(QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\n")
                          + QStringLiteral("Please contact EDP for further assistance."),
                      Notification);
    // The row keeps its number.
    restartRow(col::Department, col::Department);
    return false;
}

// Finds the item by typed code or from the list, puts it through the refusals (missing, inactive,
// out of stock, posted today, repeated, not PNF), and only then writes the row. The price is
// chosen by successive overrides, followed by the dosage where the rules ask for it.
bool ChargeItemPricing::stockItemEntered(const ChargePatient &patient)
{
    // A reference to the shared value, not a copy: whatever changes RevenueLocationID while this
    // method runs changes `location` as well.
    QString &location = checkValues().RevenueLocationID;
    // Text that reads as a number above 0 counts as a typed code and is looked up directly.
    // Anything else, an empty editor included, is handed to the item list as its search text. The
    // flag also selects the messages and the inactive test further down.
    const bool typed = Decimal::leading(m_grid.editorText()).isPositive();
    if (!typed) {
        m_grid.setEditorText(pickers::showItemList(m_grid.editorText(), location));
        if (m_grid.editorText().isEmpty())
            return false;
    }
    // The patient is passed on only when prices depend on the room class; otherwise the lookup
    // gets an empty id.
    const std::optional<StockItem> found = m_grid.lookups().searchDrug(
        m_grid.editorText(), location, m_rules.inventoryRoomClassRate ? patient.txtId : QString());
    if (!found) {
        refuse(m_rules, typed ? m_rules.typedItemMissingMessage : m_rules.pickedItemMissingMessage);
        return false;
    }
    const StockItem &item = *found;
    if ((typed || !m_rules.inactiveOnlyWhenTyped) && item.inactive) {
        prompts::exclamation(m_rules.inactiveItemMessage, Notification);
        return false;
    }
    // The stock tests, here and in quantityEntered(), run when allowZeroOnHand is true; with false
    // the stock on hand is not looked at.
    if (m_rules.allowZeroOnHand && !item.StockOnHand.isPositive()) {
        prompts::critical(item.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                          Notification);
        return false;
    }
    m_grid.setEditorText(item.DrugCode);
    const QString department = cell(col::Department).trimmed();
    if (m_rules.askPostedToday && CheckItemPostedToday(patient.txtId, m_grid.editorText(), department))
        return false;
    if (m_grid.IsItemRepeated(m_grid.editorText())) {
        refuse(m_rules, typed ? m_rules.typedItemRepeatedMessage : m_rules.pickedItemRepeatedMessage);
        setCell(col::Description, QString());
        return false;
    }
    // The question, or the outright refusal with noPNFByPass, comes up only when all of these
    // conditions hold. Answering No keeps the cell, and the item has not been written into the row
    // yet.
    if (m_rules.checkPNF && !m_grid.editorText().isEmpty() && m_grid.lookups().inventoryType(location) != QLatin1String("C")
        && !IsPNFPatient(item.DrugCode) && IsCF4Required(patient.txtId)) {
        if (m_rules.noPNFByPass) {
            refuse(m_rules, QStringLiteral("Item is not under PNF list."));
            return false;
        }
        if (!prompts::question(QStringLiteral("Item is not under PNF list. Would you like to continue?"), Confirmation))
            return false;
    }

    setCell(col::ItemCode, item.DrugCode);
    setCell(col::Description, m_rules.appendDrugDescription ? item.DrugName + QLatin1Char(' ') + item.Description : item.DrugName);
    // An out-patient pays the out price when the OPD rate type is "A" or supplies are priced by
    // patient type; an in-patient pays the in price. alwaysOutPatientPrice is tested first and
    // makes the patient lookups unnecessary.
    const bool outPatientPrice = m_rules.alwaysOutPatientPrice
        || (IsOutPatientVisit(patient.txtId)
            && (GetOPDRateType(patient.txtId.trimmed()) == QLatin1String("A") || m_rules.supplyRateByPatientType));
    setCell(col::UnitPrice, Decimal::leading(outPatientPrice ? item.SellingPriceOut : item.SellingPriceIn));
    // From here on each matching rule overwrites the unit price, so the order decides: package
    // rate, then the pharmacy out price, then the company price. A code ending in "P" without a
    // package rate gets an empty price rather than keeping the selling price.
    if (m_rules.packageRate && item.DrugCode.trimmed().endsWith(QLatin1Char('P'))) {
        const QString rate = GetPackageRate(item.DrugCode.trimmed(), patient.roomClass).trimmed();
        setCell(col::UnitPrice, rate.isEmpty() ? QString() : Decimal::leading(rate).toText());
    }
    if (m_rules.pharmacyOutPriceAtHojix && m_rules.siteCode.trimmed() == QLatin1String("HOJIX")
        && department == QLatin1String("PH"))
        setCell(col::UnitPrice, Decimal::leading(item.SellingPriceOut));
    if (m_rules.companyPrice && m_grid.lookups().isCompanyAccount(patient.txtId)) {
        // An item without a company price keeps the price found so far.
        if (const std::optional<Decimal> price = m_grid.lookups().companyPrice(m_grid.editorText().trimmed(), location))
            setCell(col::UnitPrice, *price);
    }
    setCell(col::Quantity, QStringLiteral("1"));
    setCell(col::Amount, number(col::Quantity) * number(col::UnitPrice));
    setCell(col::Location, location);
    setCell(col::ARCode, GetARCode(department, m_rules.stockARDepartment, m_rules.stockARTransType));
    // Taken after the overrides, so the floor in unitPriceEntered() is the price really offered
    // and not the plain selling price.
    setCell(col::LookedUpPrice, cell(col::UnitPrice));

    if (m_rules.showDosage && m_grid.lookups().isPharmacyRevenue(cell(col::Department))) {
        CodeSearchRecords picked;
        if (pickers::searchCode(QString(), DosagesKind, std::nullopt, picked)) {
            setCell(col::Dosage, picked.DosageRecord.ResultCode);
            setCell(col::Quantity, picked.DosageRecord.Frequency);
            // The dosage's frequency has just replaced the quantity of 1. At a price of 12.50 and
            // a frequency of 3 this makes the amount 37.50; without the rule it stays 12.50 until
            // quantityEntered() works it out again.
            if (m_rules.dosageSetsAmount)
                setCell(col::Amount, number(col::Quantity) * number(col::UnitPrice));
            // The row's own item answers the stock test, whatever the
            // component has found since.
            if (m_grid.lookups().loadRevenueLocation(department) && m_rules.allowZeroOnHand
                && item.StockOnHand < number(col::Quantity)) {
                prompts::critical(QStringLiteral("There is no stock left for ") + item.DrugName
                                      + QStringLiteral(". The system can't process the specified item."),
                                  Notification);
                restartRow(col::ItemCode, col::ItemCode);
                return false;
            }
        } else if (cell(col::Dosage).isEmpty()) {
            prompts::critical(QStringLiteral("DOSAGE ID for ") + item.DrugName
                                  + QStringLiteral(" is empty. The system can't process the specified item."),
                              Notification);
            // Reached only when the dosage search gave nothing and the row has no dosage from
            // before. The row is not restarted: its item and price stay while the current cell
            // goes back to the item code.
            m_grid.setCurrentCell(row(), col::ItemCode);
            return false;
        }
    }
    return zeroAmountChecked();
}

// --- quantity, unit price, amount ------------------------------------------------------------

bool ChargeItemPricing::isZeroAmountProcedure()
{
    // When true, the unit-price and amount cells both take what is typed as the total of the row,
    // 0 included, and go through tookTypedAmount().
    return m_rules.allowZeroAmountForORProcedures && m_grid.lookups().isProcedureItem(cell(col::ItemCode).trimmed(), QString());
}

// Keeps the typed total and derives the unit price from it: 1000 for quantity 4 gives 250. The
// quantity is tested first because it is the divisor, and a refusal leaves both cells unchanged.
bool ChargeItemPricing::tookTypedAmount(const Decimal &amount, const Decimal &quantity)
{
    if (quantity.isZero()) {
        refuse(m_rules, m_rules.zeroQuantityMessage);
        return false;
    }
    setCell(col::Amount, amount.toText());   // typed: stays as typed
    setCell(col::UnitPrice, amount / quantity);
    return true;
}

// A typed quantity above the bound, or one whose amount at the row's price
// would be: the message refusing it.
static std::optional<QString> typedQuantityTooLarge(const Decimal &quantity, const Decimal &price)
{
    if (const auto tooLarge = quantityTooLarge(quantity))
        return tooLarge;
    return amountTooLarge(quantity * price);
}

// Works out the amount along one of three paths (ordinary item, oxygen without PSI, oxygen by PSI
// reading), adds the stat surcharge and the doctor's meal, and writes the Amount cell once at the
// end. The paths must therefore leave `amount` set, and a refusal returns before that cell is
// touched.
bool ChargeItemPricing::quantityEntered()
{
    const QString typed = m_grid.editorText();
    const QString department = cell(col::Department).trimmed();
    const Decimal price = number(col::UnitPrice);
    Decimal amount;

    // Always answers false, so a check can refuse and leave in a single return. Afterwards the
    // editor is hidden or the enter-cell step runs again, as the window's rules ask.
    auto refuseQuantity = [this](const QString &text) {
        refuse(m_rules, text);
        if (m_rules.quantityRefusalHidesEditor)
            m_grid.HideEditor();
        else
            m_grid.EnterCell();
        return false;
    };
    if (department != QLatin1String("OX") || !m_rules.psiOxygen) {
        const Decimal quantity = Decimal::leading(typed);
        if (m_rules.labQuantityLimit && department == QLatin1String("LB")) {
            // Nothing above the examination's largest quantity, nor 0.
            const Decimal most = Decimal::fromDouble(GetLabExamMaxQty(cell(col::ItemCode).trimmed()));
            // Both ends are tested together so that the message can name the range: with a largest
            // quantity of 3, the quantities 0 and 4 are refused and 1 to 3 pass.
            if (!quantity.isPositive() || quantity > most)
                return refuseQuantity(QStringLiteral("Quantity should be > 0 and <= ") + most.toText() + QStringLiteral("!"));
        }
        if (!quantity.isPositive())
            return refuseQuantity(m_rules.zeroQuantityMessage);
        // Tested on the text, since a quantity such as 2.5 is above 0 and passes the check before.
        if (!IsAllDigits(typed))
            return refuseQuantity(WholeQuantity);
        if (const auto tooLarge = typedQuantityTooLarge(quantity, price))
            return refuseQuantity(*tooLarge);
        // loadRevenueLocation() runs even when the row has its own location, because it also tells
        // whether the department keeps stock. The shared location is the fallback for a row whose
        // Location cell is empty.
        if (m_rules.allowZeroOnHand && m_grid.lookups().loadRevenueLocation(department)) {
            // The stock of the row's own item at its own location.
            const QString location = cell(col::Location).isEmpty() ? checkValues().RevenueLocationID : cell(col::Location);
            const Decimal onHand = m_grid.lookups().stockOnHand(location, cell(col::ItemCode).trimmed());
            if (quantity > onHand) {
                refuse(m_rules, QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ")
                                    + onHand.toText());
                // Unlike the other quantity refusals, this one empties the cell, so the quantity
                // that exceeds the stock does not stay in the row.
                setCell(col::Quantity, QString());
                m_grid.EnterCell();
                return false;
            }
        }
        amount = quantity * price;
        setCell(col::Quantity, typed);
    } else if (!prompts::question(QStringLiteral("Is this a PSI Oxygen?"), Confirmation, prompts::Icon::Question,
                                         prompts::DefaultButton::Second)) {
        // Oxygen charged without PSI may have a fractional quantity: 2.5 at a price of 80 gives
        // 200. The text has to be a number as a whole, which is why it is parsed here.
        const std::optional<Decimal> quantity = Decimal::parse(typed);
        if (!quantity) {
            refuse(m_rules, QuantityNotANumber);
            m_grid.EnterCell();
            return false;
        }
        if (const auto tooLarge = typedQuantityTooLarge(*quantity, price))
            return refuseQuantity(*tooLarge);
        // Readings and tank number left by an earlier PSI answer on this row are cleared together
        // with the mark, so they cannot remain beside "0".
        setCell(col::PSIMark, QStringLiteral("0"));
        for (int c : {col::InitialReading, col::LastReading, col::TankNumber})
            setCell(c, QString());
        amount = *quantity * price;
        setCell(col::Quantity, typed);
    } else {
        setCell(col::PSIMark, QStringLiteral("1"));
        for (int c : {col::InitialReading, col::LastReading, col::TankNumber})
            setCell(c, QString());
        // Zeroed before the dialog opens, so closing it without a reading counts as no consumption
        // instead of reusing the previous row's figure.
        chargingValues().PSIReadingQuantity = 0;
        m_dialogs.readOxygen(m_grid, row());
        const int consumed = chargingValues().PSIReadingQuantity;
        if (m_rules.psiQuantityFromReading) {
            // Without a reading the row has no quantity: it is not complete.
            setCell(col::Quantity, consumed > 0 ? QString::number(consumed) : QString());
            // The unit price covers up to 100 PSI and is charged whole below that. At a price of
            // 500, a reading of 80 costs 500 and one of 250 costs 500 * 2.5 = 1250. No reading
            // gives 500 as well, but the empty quantity keeps the row incomplete.
            amount = consumed < 100 ? price : price * (Decimal(consumed) / Decimal(100));
        } else {
            setCell(col::Quantity, consumed > 0 ? QString::number(consumed) : QStringLiteral("1"));
            const Decimal quantity = number(col::Quantity);
            if (m_rules.psiComputationType == 1) {
                amount = quantity * price;
            } else if (consumed < 1) {
                // Without a reading the row falls back to ordinary oxygen: the mark returns to "0"
                // and the quantity of 1 set above is charged at the unit price.
                setCell(col::PSIMark, QStringLiteral("0"));
                for (int c : {col::InitialReading, col::LastReading, col::TankNumber})
                    setCell(c, QString());
                amount = price * quantity;
            } else if (consumed <= 99) {
                amount = price;   // the unit price is the price of 100 PSI, charged whole
            } else {
                // The count is converted before dividing, so the fraction survives: 250 gives 2.5,
                // where integer division would give 2.
                amount = price * (Decimal(consumed) / Decimal(100));
            }
        }
    }

    if (m_rules.statSurcharge && m_rules.isStat) {
        // The second button is the default, so pressing Enter straight away does not add the
        // surcharge. The answer is also left in chargingValues() for use outside this method.
        const bool stat = prompts::question(QStringLiteral("Is it Stat/Holiday?"), Confirmation, prompts::Icon::Question,
                                            prompts::DefaultButton::Second);
        chargingValues().StatHolidayAnswer = stat ? QStringLiteral("Y") : QStringLiteral("N");
        // A row without a quantity (no PSI reading saved) keeps the reading's amount.
        if (!cell(col::Quantity).isEmpty())
            amount = number(col::Quantity) * price;
        if (stat) {
            // One unit's surcharge, taken as the text it would be written as.
            const Decimal units = m_rules.statSurchargePerUnit ? number(col::Quantity) : Decimal(1);
            // With a price of 200, a rate of 20 and quantity 3, the surcharge is 40 and the amount
            // 600 + 40 = 640. With statSurchargePerUnit it is 120 and the amount 720.
            amount = amount + Decimal::leading((units * price * m_rules.cashStatRate / Decimal(100)).toText());
        }
    }

    const bool meal = m_rules.doctorsMeal && chargingValues().DoctorsMealSetting && cell(col::Department) == QLatin1String("DR");
    if (meal) {
        // The row's earlier remarks and meal amount are passed in, and the dialog's answers are
        // then written back over them. On a "DR" row the MarkUp column carries this meal amount.
        m_dialogs.enterDoctorsMeal(cell(col::Description), cell(col::MealRemarks), number(col::MarkUp));
        setCell(col::MarkUp, chargingValues().MealAmount);
        setCell(col::MealRemarks, chargingValues().MealRemarks);
        // Added once, whatever the quantity: an amount of 600 with a meal of 150 becomes 750.
        // Since `amount` was worked out anew above, entering the quantity again does not add the
        // meal twice.
        amount = amount + number(col::MarkUp);
    }
    setCell(col::Amount, amount);
    return true;
}

// Accepts a typed price at or above the looked-up price and works out the amount again, then asks
// for a supervisor where the rules require one. For a zero-amount procedure the typed figure is
// the row's total instead of its unit price.
bool ChargeItemPricing::unitPriceEntered()
{
    const QString typed = m_grid.editorText();
    const Decimal entered = Decimal::leading(typed);
    const Decimal lookedUp = number(col::LookedUpPrice);
    const Decimal quantity = number(col::Quantity);
    const QString department = cell(col::Department).trimmed();

    // An oxygen row keeps the price of its reading: what is typed is dropped.
    if (department != QLatin1String("OX") || !m_rules.psiOxygen) {
        QString withoutCommas = typed;
        withoutCommas.remove(QLatin1Char(','));
        const Decimal typedPrice = Decimal::leading(withoutCommas);
        // The text is read both as it stands and with its commas removed, and either reading may
        // be written further down, so the bound is tested on the larger one: first by itself, then
        // multiplied by the quantity.
        const Decimal largest = typedPrice > entered ? typedPrice : entered;
        std::optional<QString> tooLarge = amountTooLarge(largest);
        if (!tooLarge)
            tooLarge = amountTooLarge(quantity * largest);
        if (tooLarge) {
            refuse(m_rules, *tooLarge);
            m_grid.setEditorText(cell(col::UnitPrice));
            return false;
        }
        if (isZeroAmountProcedure()) {
            if (!tookTypedAmount(entered, quantity))
                return false;
        } else {
            const Decimal &price = typedPrice;
            // With a looked-up price of 250, typing 240 is refused and both cell and editor go
            // back to 250, so the next Enter passes. Typing exactly 250 is accepted.
            if (lookedUp > price) {
                const QString floor = QStringLiteral("Unit Price should be greater >= ") + cell(col::LookedUpPrice);
                if (m_rules.priceFloorAsNotification)
                    refuse(m_rules, floor);
                else
                    plainBox(floor);
                setCell(col::UnitPrice, cell(col::LookedUpPrice));
                m_grid.setEditorText(cell(col::LookedUpPrice));
                return false;
            }
            setCell(col::UnitPrice, price);
            setCell(col::Amount, quantity * price);
        }
    }

    // Asked only while the PSIMark cell is empty, which skips oxygen rows with a reading mark and
    // rows approved before. "SN" and "MD" are exempt unless their price is an editable one, and a
    // price equal to the looked-up one needs no approval.
    const bool needsSupervisor = m_rules.supervisorApproval && m_rules.supervisorEditsPrice && m_rules.allowEditAmount
        && (m_grid.lookups().isEditablePriceRevenue(cell(col::Department))
            || (department != QLatin1String("SN") && department != QLatin1String("MD")))
        && cell(col::PSIMark).trimmed().isEmpty() && entered != lookedUp;
    if (needsSupervisor) {
        const QString supervisor = m_dialogs.approvePriceChange();
        // The approval belongs to this row: it must not stay behind as the
        // program-wide supervisor that later requests would take for a
        // by-pass of the cash-basis rule.
        validation().SupervisorCode.clear();
        validation().ValidationRemarks.clear();
        if (supervisor.isEmpty()) {
            // An empty supervisor code means no approval. Price, editor and amount all have to go
            // back, because the typed price was already written to the row above.
            setCell(col::UnitPrice, cell(col::LookedUpPrice));
            m_grid.setEditorText(cell(col::LookedUpPrice));
            setCell(col::Amount, lookedUp * quantity);
            return false;
        }
        // Storing the code here records who approved the row and also stops the question from
        // coming up again on it.
        setCell(col::PSIMark, supervisor);
        setCell(col::UnitPrice, entered);
        setCell(col::Amount, entered * quantity);
    }
    return true;
}

// Takes a typed total that is at least quantity times unit price, and derives the unit price when
// the row has none. An oxygen row keeps its amount: the typed text is ignored and the editor moves
// on.
bool ChargeItemPricing::amountEntered()
{
    if (cell(col::Department).trimmed() == QLatin1String("OX"))
        return true;
    const QString typed = m_grid.editorText();
    const Decimal entered = Decimal::leading(typed);
    const Decimal quantity = number(col::Quantity);
    const Decimal price = number(col::UnitPrice);
    if (const auto tooLarge = amountTooLarge(entered)) {
        refuse(m_rules, *tooLarge);
        return false;
    }
    // Placed before the test for an amount above 0, because such a procedure may be entered with
    // 0.
    if (isZeroAmountProcedure())
        return tookTypedAmount(entered, quantity);
    if (!entered.isPositive()) {
        refuse(m_rules, m_rules.amountNotPositiveMessage);
        return false;
    }
    const Decimal rounded = entered.rounded(2);
    // Both sides are rounded to two places, so a fraction of a cent cannot refuse the amount: 3 *
    // 33.3333 = 99.9999 becomes 100.00 and a typed 100 passes. Without a unit price there is no
    // minimum, so the typed amount is compared with itself.
    const Decimal minimum = price.isZero() ? rounded : (quantity * price).rounded(2);
    // The rounded value is tested again because a tiny positive entry such as 0.004 rounds to
    // 0.00.
    if (rounded.isPositive() && rounded >= minimum) {
        if (price.isZero()) {
            if (quantity.isZero()) {
                refuse(m_rules, m_rules.zeroQuantityMessage);
                return false;
            }
            // A row without a price gets it from the amount: 1000 for quantity 4 gives 250. The
            // quantity was tested just before, as it is the divisor.
            setCell(col::UnitPrice, entered / quantity);
        }
        // The unit price is left alone when the amount is above the minimum: 2 at 100 with 250
        // typed keeps the price of 100 and charges 250.
        setCell(col::Amount, entered.toText());   // a typed amount stays as typed
        return true;
    }
    refuse(m_rules, m_rules.amountBelowMinimumMessage);
    const QString least = minimum.toText();
    // The least amount replaces the typed one in both the editor and the cell: for 2 at 100 with
    // 150 typed, both show 200. The answer is still false, so the user sees the corrected figure
    // and a second Enter accepts it.
    m_grid.setEditorText(least);
    setCell(col::Amount, least);
    return false;
}

} // namespace charging
