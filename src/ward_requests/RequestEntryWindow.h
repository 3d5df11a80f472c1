#pragma once

// The frame the two request windows share: frmCSREntry (supplies from the
// central supply) and frmPHEntry (medicines from the pharmacy). The nurse
// types item codes, quantities, remarks and STAT into a row-entry grid for
// the chart's patient; item entry looks each item up, prices and checks it;
// Save sends the complete lines and prints the request form.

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

    // Item entry. findItem: a typed code (its leading number above zero)
    // is looked up as it stands, any other text goes to the item list first;
    // false when the list was closed without a pick.
    bool findItem(const QString &typed, bool &picked, bool &found);
    void codeEntryMedicine(const QString &text);
    void codeEntrySupply(const QString &text);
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
};

// Shows the request window of `revenue` modally for the chart's patient,
// loaded afresh.
void showRequestEntry(wardrequests::Revenue revenue, ChartContext &chart);
