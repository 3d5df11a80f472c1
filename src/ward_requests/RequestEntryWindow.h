#pragma once

// The frame the two request windows share: frmCSREntry (supplies from the
// central supply) and frmPHEntry (medicines from the pharmacy). The nurse
// types item codes, quantities, remarks and STAT into a row-entry grid for
// the chart's patient; item entry looks each item up, prices and checks it;
// Save sends the complete lines and prints the request form.

#include "platform/ui/UnsavedEntries.h"
#include "services/StationWindows.h"
#include "ward_requests/RequestSend.h"
#include "ward_requests/WardRequestGates.h"

#include <QHash>

#include <array>

class ChartContext;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class EntryGrid;
class FlexGrid;
}

class RequestEntryWindow : public StationDialog {
    Q_OBJECT
public:
    RequestEntryWindow(wardrequests::Revenue revenue, QWidget *parent);

    void setChart(ChartContext *chart) { m_chart = chart; }
    wardrequests::Revenue revenue() const { return m_revenue; }
    bool medicineWindow() const { return m_revenue == wardrequests::Revenue::Pharmacy; }

    // Columns of mshflexEntry.
    static constexpr int ColCode = 1, ColDescription = 2, ColDosage = 3, ColQuantity = 4, ColAmount = 5,
                         ColRemarks = 6, ColGenericFlag = 7;
    int colUnitPrice() const { return medicineWindow() ? 8 : 7; }
    int colStat() const { return medicineWindow() ? 9 : 8; }

    ui::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QLabel *lblMessage = nullptr;
    QLabel *Label1 = nullptr;
    std::array<QPushButton *, 3> cmdMedOption{};   // 0 Save, 1 Close, 2 Delete
    ui::EntryGrid &entry() const { return *m_entry; }

    // The complete lines, in grid order, as a send reads them.
    QList<wardrequests::RequestLine> completeLines() const;
    // True once a send was committed (the window then closes).
    bool sent() const { return m_sent; }

public slots:
    void cmdMedOption_Click(int index);
    void txtEntry_KeyDown(int key);
    // Close, Escape and the close box: lines typed and not sent are asked
    // about first (ui::confirmDiscard()).
    void reject() override;

protected:
    void Form_Load() override;

private:
    // What the lookup said of an item, kept by code so that each line's
    // stock and name tests use the line's own item.
    struct ItemFacts {
        QString name;
        double stockOnHand = 0;
    };

    QString idNum() const;
    QString location() const { return wardrequests::locationCode(m_revenue); }
    void showHint();

    // Item entry. codeOrPick: a typed code (its leading number above zero)
    // stands as typed, any other text is a name picked from the window's
    // list ("" when the list was closed without a pick).
    QString codeOrPick(const QString &typed, bool &picked);
    bool searchItem(const QString &code);
    void codeEntryMedicine(const QString &text);
    void itemByCode(const QString &code, bool picked);
    void genericItem(const QString &code, bool picked);
    void codeEntrySupply(const QString &text);
    // Pending, processed today or (medicines) not yet administered: the line goes.
    bool refusedAsRequestedBefore(const QString &code);
    // With AllowZeroOnHand, an item without stock: the line goes.
    bool refusedForNoStock(const ItemFacts &item);
    // After another item was taken into a line that held a quantity: the
    // quantity tested against the new item's stock and priced at its price;
    // false (the quantity emptied, the editor on it) when the stock is short.
    bool keptQuantityAgrees(int row, const ItemFacts &item);
    // The end of a medicine's code entry: the stock test and the high-alert
    // notice when `tested`, the kept quantity unless the fill wrote one, then
    // the editor moves on.
    void finishMedicine(int row, const QString &code, const ItemFacts &facts, bool tested, bool quantityWritten);
    // Amount := quantity × unit price.
    void priceQuantity(int row);
    void quantityEntry(const QString &text);
    void statEntry(const QString &text);
    void dosageEntry(const QString &text);
    void priceLine(int row, const QString &code, const QString &sellingPrice);
    bool GetHospAccountNum(const QString &idNumber);
    void deleteCurrentLine();
    void refuseQuantity(int row);
    QString description(const QString &name, const QString &generic) const;
    const ItemFacts *lineItem(int row) const;

    // Medicine checks.
    bool CheckUnadministeredMeds(const QString &code);
    bool pnfCheckRefuses(const QString &code);
    void ShowHighAlertNotice(const QString &code);

    // Sending.
    void SaveRequests();
    bool linesReadyToSend();
    void PrintRequestForm();

    // The Delete command and F3.
    void deleteRequestLine();

    wardrequests::Revenue m_revenue;
    ChartContext *m_chart = nullptr;
    ui::EntryGrid *m_entry = nullptr;
    QHash<QString, ItemFacts> m_items;
    bool m_sent = false;
    ui::EntrySnapshot m_entries;   // the grid as loaded
};

// Shows the request window of `revenue` modally for the chart's patient,
// loaded afresh.
void showRequestEntry(wardrequests::Revenue revenue, ChartContext &chart);
