#pragma once

#include "wider/ComponentConnection.h"
#include "wider/DrugChargeslip.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
class Recordset;
}

// One stock-card line as the charge posting and revocation hand it to
// `Drug.AppendStockCard`. The members follow the component's 26 positional
// arguments; the positions the station always passes empty or omitted
// (7, 11, 13, 15, 18, 20, 21, 23 to 26) have no member.
struct StockCardEntry {
    QString HospNum{};          // 1
    QString IDNum{};            // 2
    QString ItemID{};           // 3
    QString TransDate{};        // 4 "mm/dd/yyyy hh:mm:ss AM/PM"
    QString RefNum{};           // 5 the charge-slip number
    double Quantity = 0;      // 6 negative when reversing
    double Amount = 0;        // 8 negative when reversing
    QString UserID{};           // 9
    QString DosageID{};         // 10
    QString LocationID{};       // 12 the stock location
    QString RoomID{};           // 14
    QString RevenueID{};        // 16 (and 17) "CS" for a central-supply location, else "PH"
    QString Reversal{};         // 19 "D" when reversing, else empty
    QString PatientType{};      // 22 "I" or "O"
    QString CreditMemoNum{};    // 25 the credit memo of a returned line; empty otherwise
    QString StationID{};        // the station posting the line (the component keeps none between lines)
};

// Drug lookup of the wider system (ProgID "DrugLookup.clsDrug"), held in
// `DrugComponent`: drug and supply prices, stock, stock cards and credit-memo
// numbers. It is handed the shared connection's connection string at
// start-up and works on the shared connection itself (`setConnection`): the
// embedded databases admit one connection while a transaction is open.
class clsDrug : public QObject, public ConnectionStringHolder {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool InitConnect(const QString &connectionString) { return connectWith(connectionString); }
    void setConnection(db::Connection *connection) { Drug.m_connection = connection; }

    // The item found at a stock location.
    class DrugObject {
    public:
        // The generic names the pharmacy keeps its medicines under
        // (INVENTORY..tbInvGenericName).
        class GenericObject {
        public:
            explicit GenericObject(DrugObject &drug) : m_drug(drug) {}

            // True when `code` (trimmed) is the code of an active generic
            // name: GenericName and ClassificationName then describe it until
            // the next successful search, and the drug object describes the
            // generic as a whole (DrugCode the generic's code, DrugName its
            // name, StockOnHand what the pharmacy ("20") holds of its active
            // items, prices "0"). False leaves everything as it was.
            bool Search(const QString &code);

            QString GenericName;
            QString ClassificationName;

        private:
            DrugObject &m_drug;
        };

        // Finds `code` (trimmed) among the items stocked at `locationID`. True:
        // the members below hold it until the next successful search; false
        // leaves them as they were. The location is passed by reference as the
        // callers do; this implementation never changes it, and its prices do
        // not depend on the patient (`idNum`, passed where the hospital prices
        // stock by room class).
        bool SearchDrug(const QString &code, QString &locationID, const QVariant &omitted = {},
                        const QString &idNum = {});

        // The quantity of the item issued to the visit that the patient still
        // holds: issued less what was returned on credit memos, those still
        // waiting in the station's credit-memo file included; 0 when none.
        double QuantityIssued(const QString &idNum, const QString &code);

        // What was posted to the visit at the pharmacy ("20") or the central
        // supply ("21"), oldest first: issues ("ISSUED"), returns on credit
        // memos ("Returned", the memo as the reference) and revoked issues
        // ("ADJUSTED"). Fourteen fields: 0 date, 1 reference, 2 issued by,
        // 3 name, 4 code, 5 transaction, 6 quantity, 7 amount, 8 encoder,
        // 9 charge slip, 10 location, 11 revenue, 12 item, 13 generic name.
        // `mode` is kept for the callers; every mode lists the same.
        db::Recordset ListPostedDrugs(const QString &idNum, qint16 mode);
        db::Recordset ListPostedCSR(const QString &idNum, qint16 mode);

        // Credit-memo and adjustment-slip numbers (on the component's connection).
        DrugChargeslip Chargeslip{[this]() -> db::Connection & { return connection(); }};

        GenericObject Generic{*this};

        // Appends one line to the patient's stock card (INVENTORY..tbInvStockCard)
        // under the line's own station. Throws db::DbError.
        void AppendStockCard(const StockCardEntry &entry);

        QString DrugCode;
        QString DrugName;
        QString Description;     // the generic name
        bool Status = false;     // true: the item is inactive
        struct InventRecord {
            double StockOnHand = 0;
            QString SellingPriceIn;    // in-patient price, as the stock record gives it
            QString SellingPriceOut;   // out-patient price
        } Invent;

    private:
        friend class clsDrug;
        db::Connection &connection() const;
        db::Connection *m_connection = nullptr;
    };

    DrugObject Drug;
};
