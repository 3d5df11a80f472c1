#pragma once

#include "platform/ui/UnsavedEntries.h"
#include "services/StationWindows.h"

#include <QString>

#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace db { class Recordset; }
namespace ui { class EntryGrid; class FlexGrid; }

// "Package Entry": the item lists of the station's packages. The window
// lists the packages, shows one package's values and items, lets the user
// change the items in the item grid and writes the whole list back; it
// changes no package's description, rates or status. Opened modally from
// the main window's toolbar ("Build") for a user with right "18". A package
// saved meanwhile on another workstation is not overwritten: the save
// stores nothing, says so and shows the package as it is stored.
class frmBuildPackage : public StationDialog {
    Q_OBJECT
public:
    explicit frmBuildPackage(QWidget *parent = nullptr);
    ~frmBuildPackage() override;

    // The item grid's columns.
    enum ItemColumn { Number = 0, Department = 1, ItemCode = 2, Description = 3, Quantity = 4, Location = 5, InventoryDept = 6 };

    QTabWidget *tabPackage = nullptr;
    std::array<QLabel *, 4> lblPackage{};    // captions 0 and 3, values 1 (revenue name) and 2 (revenue code)
    ui::FlexGrid *mshflexPackage = nullptr;
    std::array<QLabel *, 20> lblDetails{};   // captions 0-9, values 10-19
    QCheckBox *chkActive = nullptr;
    ui::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QGroupBox *fraDept = nullptr;
    std::vector<QLabel *> lblDepartment;     // "RevenueID - ItemName"
    std::array<QPushButton *, 4> cmdItemOption{};   // "Add Item", "Update/Save", "Remove Item", "Exit"

    void Form_Load() override;

    // The grid-entry members of this window.
    void FormatItemGrid();
    void LoadDepartmentCodes();
    bool CheckDepartment(const QString &departmentCode) const;
    ui::EntryGrid &entry() { return *m_entry; }

public slots:
    void mshflexPackage_DblClick();
    void cmdItemOption_Click(int index);
    void txtEntry_KeyDown(int key);
    // "Exit", Escape and the close box ask before typed items are dropped.
    void reject() override;

private:
    QString packageValue(int label) const;
    bool itemEntered(int row);
    bool serviceEntered(int row);
    bool stockItemEntered(int row);
    void save();
    void removeItem();
    void addItem();
    // The package of the list's `row`: its values, items and departments.
    void showPackage(int row);

    // What the package's item rows were when the window read them: every
    // save writes new rows, so another workstation's save changes both.
    struct ItemsRead {
        int rows = 0;
        qint64 lastRow = 0;
        bool operator==(const ItemsRead &) const = default;
    };
    static ItemsRead itemsOf(const db::Recordset &rs);

    ui::EntryGrid *m_entry = nullptr;
    bool m_editing = false;   // "Add Item" opened the grid to changes
    ItemsRead m_itemsRead;    // the shown package's item rows as read
    ui::EntrySnapshot m_entries;   // the package's items as stored
};
