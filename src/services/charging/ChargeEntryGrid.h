#pragma once

// The charge-entry grid without its widgets: the rows being entered (one
// charge a row, every cell text), the cell editor laid over the current cell
// (which cell it opens on, its text, its length limit and key filter), the
// keys Enter, Up and Down, and the row rules (complete, new, deleted,
// repeated and duplicate items, zero amounts, package rows). The charge,
// assessment and late-charge windows share it; a window binds it to its
// ui::FlexGrid and editor with ChargeGridBinding and hands it the rules of
// the item, quantity, unit-price and amount cells (ChargeItemPricing).
//
// Row 0 is the heading row and column 0 the row number; data rows are 1 to
// Rows() - 1. A new grid has one empty entry row numbered "1".

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

namespace charging {

class ChargeLookups;

// The columns of the layout.
namespace col {
enum : int {
    Number = 0,
    Department = 1,      // RevenueID
    ItemCode = 2,
    Description = 3,
    Quantity = 4,
    UnitPrice = 5,
    Amount = 6,
    Location = 7,        // stock location: a filled one makes the row a stock row
    ARCode = 8,
    ORSection = 9,
    LookedUpPrice = 10,  // the unit price as the item cell found it: the floor of a typed price
    PSIMark = 11,        // an oxygen row: "1" charged by PSI reading, "0" not; else the approving supervisor
    InitialReading = 12,
    LastReading = 13,
    TankNumber = 14,
    Package = 15,        // not empty on a row that came from a package
    MarkUp = 16,         // the older mark-up in percent, or the doctors' meal amount of a "DR" row
    MealRemarks = 17,
    Dosage = 18,
};
}

// The rules of the cells the grid itself does not own: the item code (2),
// quantity (4), unit price (5) and amount (6). Each answers true when the
// cell is accepted (the editor then moves on) and false when the cell is
// kept (the editor stays where the rule left it).
class ChargeCellRules {
public:
    virtual ~ChargeCellRules() = default;
    virtual bool itemCodeEntered() = 0;
    virtual bool quantityEntered() = 0;
    virtual bool unitPriceEntered() = 0;
    virtual bool amountEntered() = 0;
};

class ChargeEntryGrid : public QObject {
    Q_OBJECT
public:
    static constexpr int ColumnCount = 22;

    // The settings the grid's rules read (the hospital's, by default those
    // loaded now).
    struct Options {
        int columns = ColumnCount;
        bool showAmount = false;              // IsShowAmount
        bool allowEditAmount = false;         // IsAllowEditAmount
        bool allowZeroAmountForORProcedures = false;
        QString siteCode;
        bool noPackageItemExclude = false;
        bool dontMixPackages = false;
        bool showDosage = false;              // ShowDosagePostMedicines

        // What differs in the late-charge window's grid (false: charge entry).
        // With IsAllowEditAmount the amount is typed and the unit price
        // skipped; without it only an "MD" row has its unit price typed. A
        // row ends at the amount when amounts are shown and editable, else
        // at the quantity; the amount takes digits only.
        bool typedAmount = false;
        // A row is complete only with a unit price and an amount above 0
        // (a procedure with zero amounts allowed excepted), whether or not
        // amounts are shown.
        bool completeNeedsPositiveAmounts = false;
        // Home and End move the editor to the nearest entry column to the
        // left or right that is not skipped (else they move the caret).
        bool homeEndMoveColumns = false;
        // F3 numbers the rows 1 to n again after it removes one (else the
        // numbers stay as they were).
        bool renumberAfterDelete = false;
        // The most entry rows a new row may make (AssessmentMaxItems; 0: no limit).
        int maxEntryRows = 0;
        QString unlistedDepartmentMessage =
            QStringLiteral("Department code does not exist. Please refer to the list of department codes.");
        QString unlistedDepartmentTitle = QStringLiteral("Notification!");

        static Options fromProgram();
        // The late-charge window's grid: 19 columns and the differences above.
        static Options lateCharges();
        // The cash assessment window's grid: 15 columns (the stores up to the
        // tank number), no packages, rows numbered again after F3, its
        // unlisted-department message.
        static Options cashAssessment();
        // The walk-in assessment window's grid: 11 columns (to the looked-up
        // price), otherwise as the cash assessment's.
        static Options walkIn();
    };

    explicit ChargeEntryGrid(ChargeLookups &lookups, QObject *parent = nullptr);

    void setOptions(const Options &options) { m_options = options; }
    const Options &options() const { return m_options; }
    void setCellRules(ChargeCellRules *rules) { m_rules = rules; }
    ChargeLookups &lookups() const { return m_lookups; }

    // The departments the grid may charge (lvwDepartments): code and name,
    // in the order added. Items are added, never replaced.
    void addDepartment(const QString &code, const QString &name);
    // Forgets the departments (a window that is given its list anew).
    void clearDepartments() { m_departments.clear(); }
    const QVector<QPair<QString, QString>> &departments() const { return m_departments; }

    // --- cells ---------------------------------------------------------------
    int Rows() const { return int(m_cells.size()); }
    int Cols() const { return m_options.columns; }
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // Empties columns `from` to the last of the row.
    void clearRow(int row, int from);
    // Appends a data row numbered `number` (the package picker's rows too).
    void appendRow(const QString &number);
    void removeRow(int row);
    // Background and text colour of a cell (invalid: the grid's own).
    void setCellColors(int row, int col, const QColor &back, const QColor &fore);
    QPair<QColor, QColor> cellColors(int row, int col) const;
    static QStringList headings();

    // --- the current cell and the editor ----------------------------------------
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    // Moves the current cell as the grid does when the nurse or the window
    // sets it: the leave-cell step for the old cell, then the enter-cell step
    // for the new one (nothing when it does not change).
    void setCurrentCell(int row, int col);
    // A click on the grid: the current cell moves there and the enter-cell
    // step runs.
    void click(int row, int col);

    QString editorText() const { return m_editorText; }
    void setEditorText(const QString &text);
    bool editorVisible() const { return m_editorVisible; }
    int editorRow() const { return m_editorRow; }
    int editorCol() const { return m_editorCol; }
    // 0: no limit.
    int editorMaxLength() const;

    // --- the steps and keys ---------------------------------------------------------
    // Lays the grid out empty: one entry row, the editor on row 1, column 1.
    void FormatEntryGrid();
    void EnterCell();
    void LeaveCell();
    void HideEditor() { setEditorState(false, m_editorRow, m_editorCol); }
    void PositionCellEditor(int col, int row);
    bool IsExemptColumn(int col) const;
    // The editor's key filter: the character that reaches the editor,
    // nothing when it is dropped (digits, ".", "/" and Backspace only in the
    // quantity and unit-price columns; capitals elsewhere).
    std::optional<QChar> filterKey(QChar typed) const;
    // True when the cell's rule accepted the editor's text (the editor moved on).
    bool keyEnter();
    // Text typed into the open editor and not yet entered goes in as Enter
    // puts it; true when there was none or the rule accepted it.
    bool commitEditor();
    void keyUp();
    void keyDown();
    // Home and End (Options::homeEndMoveColumns).
    void keyHome();
    void keyEnd();
    // Tab (forward) or Shift+Tab with nothing typed left to enter: the
    // editor to the cell Enter moves it to, or back to the nearest cell to
    // the left it opens on; it stays where it is when that cell takes no
    // editor (a row without its department or description).
    void keyTab(bool forward);
    // The common end of an accepted Enter on column `col`.
    void EnterAccepted(int col);

    // --- row rules ------------------------------------------------------------------
    bool IsDepartmentListed(const QString &code) const;
    bool IsRowComplete(int row);
    void AddEntryRow(int row);
    void DeleteEntryRow(int row);
    bool IsItemRepeated(const QString &itemCode) const;
    bool HasDuplicateRows() const;
    bool HasZeroAmountRow() const;
    bool HasAnyEntry(int row) const;
    bool HasPackageRows() const;
    bool IsPackageRow(int row) const;
    // The unit price of the row may be typed: an "MD" row, a department
    // whose price is editable, or every row while IsAllowEditAmount is set.
    bool HasEditablePrice(int row);

signals:
    // One cell's text changed.
    void cellChanged(int row, int col);
    // Rows were added, removed or emptied, or colours changed (the binding
    // repaints the whole grid).
    void cellsChanged();
    // The current cell moved.
    void currentCellChanged();
    // The editor was shown, hidden, moved or given a text.
    void editorChanged();
    // The editor should take the focus (it is visible).
    void editorFocusWanted();

private:
    bool departmentEntered();
    // Up and Down: the editor to the same column of row `to`.
    void moveEditorRow(int to);
    // Home and End: the editor to the nearest column from `from` on, in
    // `step`'s direction, that is not skipped; stays where it is without one.
    void moveEditorColumn(int from, int step);
    bool isEmptyCell(int row, int col) const { return TextMatrix(row, col).isEmpty(); }
    void setEditorState(bool visible, int row, int col);

    ChargeLookups &m_lookups;
    ChargeCellRules *m_rules = nullptr;
    Options m_options;
    QVector<QPair<QString, QString>> m_departments;
    QVector<QStringList> m_cells;   // row 0: headings
    QHash<quint64, QPair<QColor, QColor>> m_colors;

    int m_row = 1;
    int m_col = 1;
    std::array<int, 8> m_exempt{};   // ExemptColumns
    QString m_editorText;
    bool m_editorVisible = false;
    int m_editorRow = 1;
    int m_editorCol = 1;
};

} // namespace charging
