#pragma once

#include "platform/ui/UnsavedEntries.h"
#include "services/StationWindows.h"

#include <QString>

#include <array>

class QLabel;
class QPushButton;
class QToolButton;
namespace charging { class ChargeEntryGrid; }
namespace ui { class FlexGrid; }

// "DELIVERY ROOM PACKAGES": the nurse picks one of the station's packages,
// looks at its items, leaves out the ones not to be charged and accepts; the
// chosen items become rows of the caller's charge grid, each carrying the
// package's code, and the items left out go into the caller's package grid
// (they are recorded as unused when the charge is saved). The picker writes
// nothing to the database.
class frmListPackage : public StationDialog {
    Q_OBJECT
public:
    explicit frmListPackage(QWidget *parent = nullptr);

    // Set by the caller before each showing.
    charging::ChargeEntryGrid *SourceGrid = nullptr;
    ui::FlexGrid *PackageGrid = nullptr;

    // The item grid's columns.
    enum ItemColumn {
        ResultCode = 1, ItemCode = 2, Revenue = 3, Description = 4, Quantity = 5, Amount = 6, Location = 7,
        Mark = 8, DosageID = 9, LastColumn = 10,
    };

    std::array<QLabel *, 3> lblInfo{};   // "LIST OF PACKAGES", the package, "Gross: ..."
    ui::FlexGrid *mshflexPackage = nullptr;
    ui::FlexGrid *mshflexPackageItems = nullptr;
    std::array<QPushButton *, 2> cmdOption{};   // 0 "Close", 1 "Accept "
    std::array<QToolButton *, 3> imgLegend{};   // 0 exit, 1 "Selected Item", 2 "Un-used Item"

    void Form_Load() override;
    void LoadPackageItems(const QString &packageCode);

public slots:
    void mshflexPackage_Click();
    void mshflexPackageItems_Click();
    void cmdOption_Click(int index);

private:
    bool exclusionAllowed() const;
    // With AllowZeroOnHand: the item's quantity is more than the stock on
    // hand at its department's location; the message says so.
    bool failsStockTest(int row);
    void drawMark(int row);
    QString refusal() const;
    void addChosenItems();
    void keepUnusedItems();

    int m_packageRow = -1;
    bool m_blocked = false;   // an item failed the stock test under DontAllowINCPackage
    ui::EntrySnapshot m_choices;   // the package's items as loaded: which were left out
};
