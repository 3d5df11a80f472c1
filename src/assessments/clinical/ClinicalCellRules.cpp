/*
 * Decides what happens when an item code is entered in the clinical grid: which list is searched,
 * which rate applies and whether the row is accepted. The department in the current row picks the
 * path: the shared pricing, a service of the department, an examination catalogue, or the drug
 * lookup. Service, examination and drug entries end in `completed`, which fills quantity and
 * amounts, asks for remarks and refuses a price that is not above zero. The answer goes back as a
 * bool, false meaning that the code was not accepted.
 */
#include "assessments/clinical/ClinicalCellRules.h"

#include "assessments/clinical/frmClinicalAssessmentRemarks.h"
#include "platform/ui/Prompts.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/charging/ChargeLookups.h"
#include "services/checks/RateLetter.h"
#include "services/pickers/Pickers.h"
#include "wider/VisitNumber.h"

namespace assessments {

namespace col = charging::col;
using charging::Decimal;

namespace {

const QString Notification = QStringLiteral("Notification");
constexpr int OtherRevenuesKind = 21;

// One line of the department table: the search kind to open, whether RateB replaces the letter's
// rate for admissions at TEGOK, and two functions that reach into the picked records. They let
// examinationEntered treat record types with differently named fields alike.
struct Examination {
    const char *department;
    int kind;
    bool rateBForAdmissionsAtTegok;
    const RatedRecord &(*record)(const CodeSearchRecords &);
    QString (*description)(const CodeSearchRecords &);
};

// The member pointers are template arguments, so the lambdas capture nothing and convert to plain
// function pointers. `record` returns a reference into the CodeSearchRecords it is given, which
// must therefore outlive it.
template <auto Record, auto Description>
constexpr Examination examination(const char *department, int kind, bool rateBAtTegok)
{
    return {department, kind, rateBAtTegok,
            [](const CodeSearchRecords &r) -> const RatedRecord & { return r.*Record; },
            [](const CodeSearchRecords &r) { return (r.*Record).*Description; }};
}

// The examination catalogues of the code search, by department. At TEGOK
// CT and heart station go by the room class instead of RateB
// (clinicalRateLetter).
const Examination *examinationOf(const QString &department)
{
    using R = CodeSearchRecords;
    static const Examination examinations[] = {
        examination<&R::LabExamRecord, &LabExamRecordType::LabExam>("LB", 18, true),
        examination<&R::XrayExamRecord, &XrayExamRecordType::XrayExam>("XR", 29, true),
        examination<&R::UltrasoundRecord, &UltrasoundRecordType::UltraExam>("US", 27, true),
        examination<&R::CTExamRecord, &CTExamRecordType::CTExam>("CT", 14, false),
        examination<&R::HSExamRecord, &HSExamRecordType::HSExam>("HS", 17, false),
        examination<&R::NuclearExamRecord, &NuclearExamRecordType::NuclearExam>("NU", 20, false),
        examination<&R::PTExamRecord, &PTExamRecordType::PTExam>("PT", 23, false),
        examination<&R::RTSExamRecord, &RTSExamRecordType::RTSExam>("PA", 25, false),
    };
    // The match is exact, so the department must come in trimmed. Null means that it has no
    // examination catalogue.
    for (const Examination &e : examinations)
        if (department == QLatin1String(e.department))
            return &e;
    return nullptr;
}

// The rate of a letter A to H; nothing for any other letter.
std::optional<QString> rateOf(const RatedRecord &record, const QString &letter)
{
    // The order must follow the letters, because the index is the distance from 'A': "C" gives 2,
    // which is RateC.
    const QString *rates[] = {&record.RateA, &record.RateB, &record.RateC, &record.RateD,
                              &record.RateE, &record.RateF, &record.RateG, &record.RateH};
    // The length is tested first, so an empty letter never reaches letter[0]. Lower case letters
    // get no rate either.
    if (letter.size() != 1 || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('H'))
        return std::nullopt;
    return *rates[letter[0].unicode() - 'A'];
}

} // namespace

// Out-patients are settled first and never go by room class. For an admission at TEGOK, CT takes
// the letter of the room's class, while LB takes the fixed ClinicalAssessmentRate unless the
// parameters set rates by accommodation for every department.
QString clinicalRateLetter(const QString &idNum, const QString &roomId, const QString &department)
{
    const QString site = settings().SiteCode.trimmed();
    if (IsOutPatientVisit(idNum))
        return site == QLatin1String("HOJIX") ? QStringLiteral("G") : QStringLiteral("A");
    const bool byClass = Parameters().ClinicalAssessmentRateByAccomodation()
                         || (site == QLatin1String("TEGOK")
                             && (department == QLatin1String("CT") || department == QLatin1String("HS")));
    return byClass ? GetRoomClassID(roomId) : Parameters().ClinicalAssessmentRate();
}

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
    r.labQuantityLimit = true;
    r.quantityRefusalHidesEditor = true;
    r.psiQuantityFromReading = true;
    r.packageRate = true;
    // A price of 0 is refused by the clinical rule itself (ClinicalCellRules).
    r.zeroAmountRefused = false;
    return r;
}

ClinicalCellRules::ClinicalCellRules(charging::ChargeEntryGrid &grid, charging::ChargeItemPricing &pricing,
                                     AskClinicalRemarks ask, std::function<charging::ChargePatient()> patient)
    : m_grid(grid), m_pricing(pricing), m_ask(std::move(ask)), m_patient(std::move(patient))
{
    // The grid is given a pointer to this object, so the object must stay alive and in place for
    // as long as the grid may call it.
    m_grid.setCellRules(this);
}

// The order of the tests matters: departments with a revenue location go to the shared pricing, MD
// does so without the zero-price test, and the rest try a service before their own catalogue. A
// department that is not listed returns true with no lookup at all, and one that fits no path
// returns false.
bool ClinicalCellRules::itemCodeEntered()
{
    const int row = m_grid.Row();
    const QString typed = m_grid.editorText();
    if (!m_grid.IsDepartmentListed(m_grid.TextMatrix(row, col::Department)))
        return true;
    const QString department = m_grid.TextMatrix(row, col::Department).trimmed();
    if (m_grid.lookups().loadRevenueLocation(department)) {
        // A medicine or supply (a package by the room's class), then the
        // clinical zero-price refusal.
        if (!m_pricing.itemCodeEntered())
            return false;
        // This path does not go through `completed`, so the AR code is cleared here and the price
        // tested directly.
        m_grid.setTextMatrix(row, col::ARCode, QString());
        return pricedAboveZero(row);
    }
    if (department == QLatin1String("MD"))
        return m_pricing.itemCodeEntered();
    // There are three outcomes: no value means that nothing was picked and the search goes on
    // below, false means that a repeated service was refused, and true lets the row be completed.
    if (const std::optional<bool> service = serviceEntered(typed))
        return *service && completed(row);
    // No service of the department's section picked: its examinations are
    // offered next.
    if (examinationOf(department))
        return examinationEntered(typed);
    if (department == QLatin1String("PH") || department == QLatin1String("CS"))
        return drugEntered(typed, department);
    return false;
}

// Fills code, description and price from a service picked in the department's section; quantity
// and amount are left to `completed`.
std::optional<bool> ClinicalCellRules::serviceEntered(const QString &typed)
{
    const int row = m_grid.Row();
    const QString department = m_grid.TextMatrix(row, col::Department).trimmed();
    CodeSearchRecords picked;
    if (!pickers::searchCode(typed.trimmed(), OtherRevenuesKind, department, picked))
        return std::nullopt;
    const OtherRevenueRecordType &service = picked.OtherRevenueRecord;
    m_grid.setEditorText(service.ResultCode);
    // Tested before the row is written, so a repeated service leaves the row's code and
    // description as they were; only the editor text has changed.
    if (m_grid.IsItemRepeated(service.ResultCode)) {
        prompts::information(QStringLiteral("Can't charge the same Service!"), Notification);
        return false;
    }
    m_grid.setTextMatrix(row, col::ItemCode, service.ResultCode);
    m_grid.setTextMatrix(row, col::Description, service.OtherRevenue);
    const charging::ChargePatient patient = m_patient ? m_patient() : charging::ChargePatient{};
    m_grid.lookups().refreshPatient(patient.txtId);
    // The clinical rate letter, as for the department's examinations.
    if (const auto rate = rateOf(service, clinicalRateLetter(patient.txtId, patient.txtRoom, department)))
        m_grid.setTextMatrix(row, col::UnitPrice, *rate);
    return true;
}

// May be called only for a department that examinationOf knows, as its result is dereferenced
// without a test. A closed search or a repeated examination returns false before the row is
// written.
bool ClinicalCellRules::examinationEntered(const QString &typed)
{
    const int row = m_grid.Row();
    const QString department = m_grid.TextMatrix(row, col::Department).trimmed();
    const Examination &exam = *examinationOf(department);
    CodeSearchRecords picked;
    if (!pickers::searchCode(typed.trimmed(), exam.kind, std::nullopt, picked))
        return false;
    // Refers into `picked`, so it is valid only while that local lives.
    const RatedRecord &record = exam.record(picked);
    m_grid.setEditorText(record.ResultCode);
    if (m_grid.IsItemRepeated(record.ResultCode)) {
        prompts::information(QStringLiteral("Can't charge the same exam!"), Notification);
        return false;
    }
    m_grid.setTextMatrix(row, col::Description, exam.description(picked));
    m_grid.setTextMatrix(row, col::ItemCode, record.ResultCode);

    const charging::ChargePatient patient = m_patient ? m_patient() : charging::ChargePatient{};
    if (const auto rate = rateOf(record, clinicalRateLetter(patient.txtId, patient.txtRoom, department)))
        m_grid.setTextMatrix(row, col::UnitPrice, *rate);
    // Must come after the letter's rate, which it overwrites for admitted patients at TEGOK in LB,
    // XR and US, and before the portable charge, which would otherwise be lost.
    if (exam.rateBForAdmissionsAtTegok && settings().SiteCode.trimmed() == QLatin1String("TEGOK")
        && !IsOutPatientVisit(patient.txtId))
        m_grid.setTextMatrix(row, col::UnitPrice, record.RateB);
    // Only XR gets the question. A yes adds 100 to whatever price the steps above left, so 350
    // becomes 450; `completed` then works out the amount from the raised price.
    if (department == QLatin1String("XR")
        && prompts::question(QStringLiteral("Use Portable Machine?"), QStringLiteral("Confirmation"), prompts::Icon::Information)) {
        m_grid.setTextMatrix(row, col::UnitPrice,
                             (Decimal::leading(m_grid.TextMatrix(row, col::UnitPrice)) + Decimal(100)).toText().trimmed());
    }

    return completed(row);
}

// Looks the code up as a stock item and refuses it if unknown, inactive or repeated, in that
// order, before any cell is written. The price is SellingPriceIn, with no rate letter involved.
bool ClinicalCellRules::drugEntered(const QString &typed, const QString &department)
{
    const int row = m_grid.Row();
    // Supplies come from the central supply's list; pharmacy codes are typed.
    const bool supply = department == QLatin1String("CS");
    QString location = supply ? QStringLiteral("21") : QString();
    QString code = typed;
    if (supply) {
        // The picker works on a copy, so the search below uses the location set here whatever the
        // picker does with its own.
        QString listLocation = location;
        code = pickers::showItemList(typed, listLocation);
        // A closed list is no code to look for.
        if (code.isEmpty())
            return false;
        m_grid.setEditorText(code);
    }
    const std::optional<charging::StockItem> found = m_grid.lookups().searchDrug(code, location, QString());
    if (!found) {
        prompts::information(supply ? QStringLiteral("Code does not exist!") : QStringLiteral("Code does not exist."),
                             Notification);
        return false;
    }
    if (found->inactive) {
        prompts::exclamation(QStringLiteral("Record is inactive. Please check build file of items."), Notification);
        return false;
    }
    // The code as found replaces what was typed, and the repeat test uses that form as well.
    m_grid.setEditorText(found->DrugCode);
    if (m_grid.IsItemRepeated(found->DrugCode)) {
        prompts::information(QStringLiteral("Can't charge the same item!"), Notification);
        return false;
    }
    m_grid.setTextMatrix(row, col::Description, found->DrugName);
    m_grid.setTextMatrix(row, col::ItemCode, found->DrugCode);
    m_grid.setTextMatrix(row, col::UnitPrice, found->SellingPriceIn);
    return completed(row);
}

bool ClinicalCellRules::completed(int row)
{
    m_grid.setTextMatrix(row, col::ARCode, QString());
    m_grid.setTextMatrix(row, col::Quantity, QStringLiteral("1"));
    const Decimal price = Decimal::leading(m_grid.TextMatrix(row, col::UnitPrice));
    m_grid.setTextMatrix(row, col::Amount, (Decimal(1) * price).rounded(2).toText());
    m_grid.setTextMatrix(row, col::LookedUpPrice, m_grid.TextMatrix(row, col::UnitPrice));
    askRemarks(row);
    return pricedAboveZero(row);
}

// A price that is zero or below empties the row from the department on and puts the cursor back
// there, so the entry starts over with the department. Returning false tells the grid that the
// code was not accepted.
bool ClinicalCellRules::pricedAboveZero(int row)
{
    if (Decimal::leading(m_grid.TextMatrix(row, col::UnitPrice)).isPositive())
        return true;
    prompts::critical(QStringLiteral("Record(s) indicate that the amount of the item is zero(0)! ") + QStringLiteral("\r\n")
                          + QStringLiteral("Please contact EDP for further assistance."),
                      Notification);
    // The row keeps its number: a row without one reads as a removed row.
    m_grid.clearRow(row, col::Department);
    m_grid.setEditorText(QString());
    m_grid.setCurrentCell(row, col::Department);
    m_grid.EnterCell();
    return false;
}

// Without an ask function the specimen and remarks cells stay as they are. Otherwise both are
// overwritten, even when an answer is empty, so text from an item entered earlier in this row does
// not linger.
void ClinicalCellRules::askRemarks(int row)
{
    if (!m_ask)
        return;
    const ClinicalRemarksAnswer answer = m_ask(m_grid.TextMatrix(row, col::ItemCode).trimmed(),
                                               m_grid.TextMatrix(row, col::Department).trimmed());
    m_grid.setTextMatrix(row, clinicalcol::Specimen, answer.ClinicalSpecimenCode);
    m_grid.setTextMatrix(row, clinicalcol::Remarks, answer.ClinicalRemarks);
}

}   // namespace assessments
