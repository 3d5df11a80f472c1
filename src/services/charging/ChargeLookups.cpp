/*
 * Answers the lookups made while a charge row is entered, from the shared connection and the
 * catalogue functions. Questions about a department, item section or location pass through
 * remembered(), which reads once per key and serves later calls from the object's hashes until
 * clear() empties them. Stock, prices and patient facts skip the hashes and are read at each call.
 * loadRevenueLocation also writes the location it finds into the shared checkValues(), where later
 * steps pick it up.
 */
#include "services/charging/ChargeLookups.h"

#include "platform/db/Connection.h"
#include "services/ProgramState.h"
#include "services/checks/CatalogueLookups.h"
#include "services/checks/CheckValues.h"
#include "wider/clsDrug.h"
#include "wider/clsPatientSearch.h"

namespace charging {

namespace {

// Asks `read` once per key.
template <class Value, class Read>
Value remembered(QHash<QString, Value> &kept, const QString &key, Read read)
{
    // Presence of the key decides, not the value, so a kept false, empty text or "no row" answer
    // counts as known and is not asked again.
    const auto found = kept.constFind(key);
    if (found != kept.constEnd())
        return *found;
    // Read before anything is inserted: if the read throws, no entry is left behind and the next
    // call asks again.
    Value value = read();
    kept.insert(key, value);
    return value;
}

} // namespace

// Empties the kept answers only; the RevenueLocationID last set in checkValues() stays as it is.
void ChargeLookups::clear()
{
    m_locations.clear();
    m_editablePrices.clear();
    m_pharmacies.clear();
    m_procedures.clear();
    m_inventoryTypes.clear();
    m_services.clear();
}

bool ChargeLookups::loadRevenueLocation(const QString &department)
{
    // Three answers are told apart: no row (nothing), a row with an empty or NULL location (empty
    // text), and a row with a location. All three are kept.
    const std::optional<QString> location = remembered(m_locations, department.trimmed(), [&] {
        const db::Recordset rs = sqlconnection().query(
            QStringLiteral("Select isnull(locationid,'') AS LocationID from BUILD_FILE..tbCoRevenueCode where revenueid = ?"),
            {department.trimmed()});
        return rs.eof() ? std::optional<QString>() : std::optional<QString>(rs.text(QStringLiteral("LocationID")));
    });
    if (!location)
        return false;
    // Set on each call, also when the answer was kept, because the shared value may still hold the
    // location of the department asked before.
    checkValues().RevenueLocationID = *location;
    return !location->isEmpty();
}

bool ChargeLookups::isEditablePriceRevenue(const QString &department)
{
    return remembered(m_editablePrices, department, [&] { return IsEditablePriceRevenue(department); });
}

bool ChargeLookups::isPharmacyRevenue(const QString &department)
{
    return remembered(m_pharmacies, department, [&] { return IsPharmacyRevenue(department); });
}

bool ChargeLookups::isProcedureItem(const QString &itemCode, const QString &section)
{
    QString revenue = section.trimmed();
    // An empty section shares the entry of "DR": item 123 gives the key 123, tab, DR either way.
    // The tab keeps item and section apart, so 12 with 3X cannot meet 123 with X.
    const QString key = itemCode.trimmed() + QLatin1Char('\t') + (revenue.isEmpty() ? QStringLiteral("DR") : revenue);
    return remembered(m_procedures, key, [&] { return IsProcedureItem(itemCode, revenue); });
}

QString ChargeLookups::inventoryType(const QString &locationID)
{
    return remembered(m_inventoryTypes, locationID.trimmed(), [&] { return GetInventoryType(locationID); });
}

bool ChargeLookups::hasServices(const QString &department)
{
    // One row is enough to answer, hence TOP 1; a NULL Status counts as active.
    return remembered(m_services, department.trimmed(), [&] {
        return !sqlconnection()
                    .query(QStringLiteral("SELECT TOP 1 OtherRevenueID FROM BUILD_FILE..tbCoOtherRevenue "
                                          "WHERE OtherSectionID = ? AND ISNULL(Status, 'A') = 'A'"),
                           {department.trimmed()})
                    .isEmpty();
    });
}

std::optional<StockItem> ChargeLookups::searchDrug(const QString &code, QString &locationID, const QString &idNum)
{
    clsDrug::DrugObject &drug = drugComponent().Drug;
    if (!drug.SearchDrug(code, locationID, QVariant(), idNum))
        return std::nullopt;
    // The row keeps its own copy: the component's item changes with the
    // next search.
    StockItem item;
    item.DrugCode = drug.DrugCode;
    item.DrugName = drug.DrugName;
    item.Description = drug.Description;
    item.inactive = drug.Status;
    item.StockOnHand = Decimal::fromDouble(drug.Invent.StockOnHand);
    item.SellingPriceIn = drug.Invent.SellingPriceIn;
    item.SellingPriceOut = drug.Invent.SellingPriceOut;
    return item;
}

Decimal ChargeLookups::stockOnHand(const QString &locationID, const QString &itemCode)
{
    return Decimal(GetDrugOnHand(locationID, itemCode));
}

std::optional<Decimal> ChargeLookups::companyPrice(const QString &itemCode, const QString &locationID)
{
    const db::Recordset rs = sqlconnection().call(QStringLiteral("Inventory..sp_Get_CompanyPrice"), {itemCode, locationID});
    // No row gives nothing, which a caller can tell from a price of 0.
    if (rs.eof())
        return std::nullopt;
    return Decimal::leading(rs.text(QStringLiteral("CompanyPrice")));
}

bool ChargeLookups::isCompanyAccount(const QString &idNum)
{
    // The table name comes from these two constants and is put into the text; the id is bound as a
    // parameter.
    const QString table = IsOutPatientVisit(idNum) ? QStringLiteral("Patient_data..tboutpatient")
                                                             : QStringLiteral("Patient_data..tbpatient");
    const db::Recordset rs = sqlconnection().query(
        QStringLiteral("Select isnull(HospNum,'') as HospNum,isnull(AccountNum,'') as AccountNum From %1 Where Idnum = ?").arg(table),
        {idNum});
    // An id without a row is no company account, and neither is one whose two numbers are equal,
    // such as 1001 and 1001.
    return !rs.eof() && rs.text(QStringLiteral("AccountNum")) != rs.text(QStringLiteral("HospNum"));
}

void ChargeLookups::refreshPatient(const QString &idNum)
{
    clsPatientSearch *search = session().PatientSearch;
    if (!search)
        return;
    if (IsOutPatientVisit(idNum))
        search->PatientClass.clsOutPatient.Refresh();
    else
        search->Admission.Refresh();
}

} // namespace charging
