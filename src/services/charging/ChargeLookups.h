#pragma once

// The lookups the charge-entry grid and the pricing make while a row is
// entered, on the shared connection. What cannot change while a nurse
// enters charges (a department's stock location and editable price, whether
// an item is a procedure) is read once per department or item and kept until
// clear(): the enter-cell step and the row rules ask these for every cell
// the editor visits, and asking the database each time would run a query per
// keystroke. Patient facts are read each time they are asked for.
//
// Failing statements are thrown (db::DbError) unless a member says otherwise.

#include "services/charging/Decimal.h"

#include <QHash>
#include <QString>

#include <optional>

namespace charging {

// An item the drug component found at a stock location, as the row takes it.
struct StockItem {
    QString DrugCode;
    QString DrugName;
    QString Description;
    bool inactive = false;
    Decimal StockOnHand;
    QString SellingPriceIn;
    QString SellingPriceOut;
};

class ChargeLookups {
public:
    // Forgets what was kept: the next question reads the database again.
    void clear();

    // LoadRevenueLocation: true when the department keeps stock; the
    // location is then in checkValues().RevenueLocationID (an empty location
    // empties it, an unknown department leaves it).
    bool loadRevenueLocation(const QString &department);
    bool isEditablePriceRevenue(const QString &department);
    bool isPharmacyRevenue(const QString &department);
    // IsProcedureItem of the item in `section` ("" is the station's own "DR").
    bool isProcedureItem(const QString &itemCode, const QString &section);
    QString inventoryType(const QString &locationID);
    // The revenue catalogue holds active services of the department (the
    // code search's kind 21 for that section).
    bool hasServices(const QString &department);

    // The drug component's search at the location (session().DrugComponent);
    // `idNum` is handed on where stock is priced by the patient's room class.
    std::optional<StockItem> searchDrug(const QString &code, QString &locationID, const QString &idNum);
    // Stock on hand of the item at the location (whole units).
    Decimal stockOnHand(const QString &locationID, const QString &itemCode);
    // The company's price of the item at the location, when it has one.
    std::optional<Decimal> companyPrice(const QString &itemCode, const QString &locationID);
    // True when the admission's or visit's account is a company's (its
    // account number is not the patient's hospital number).
    bool isCompanyAccount(const QString &idNum);

    // The patient-search component reads the admission or visit again, so
    // that the rate letter is built from current data (nothing when the
    // component is not there).
    void refreshPatient(const QString &idNum);

private:
    QHash<QString, std::optional<QString>> m_locations;   // nothing: no row in the revenue catalogue
    QHash<QString, bool> m_editablePrices;
    QHash<QString, bool> m_pharmacies;
    QHash<QString, bool> m_procedures;
    QHash<QString, QString> m_inventoryTypes;
    QHash<QString, bool> m_services;
};

} // namespace charging
