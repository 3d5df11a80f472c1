#pragma once

// Rows typed one at a time into a FlexGrid: a line edit (the cell editor) is
// laid over the grid's current cell, so the nurse seems to type into the
// grid, and the window's item handler reacts to Enter and the navigation
// keys, fills the row and moves the editor on. As soon as the last row is
// complete an empty numbered row is appended below it for the next item.
//
// The grid knows nothing of what a row means: which columns the editor
// skips, which ones make a row complete, the length limits, the hints and
// the duplicate tests are the window's settings and callbacks.
//
//   ui::EntryGrid::Settings s;
//   s.columnMaxLength = {0, 10, 45, 2};
//   s.numericColumns = {3};
//   s.completeColumns = {1, 2, 3};
//   s.entryColumns = 4;                  // the editor never goes past column 3
//   m_entry = new ui::EntryGrid(*mshflexEntry, *txtEntry, lblMessage, this, s, this);
//   connect(m_entry, &ui::EntryGrid::KeyDown, this, &frmX::txtEntry_KeyDown);
//   m_entry->start();                     // editor over cell (1, 1)
//
// Grid row 0 is the header; data rows are 1 to Rows() - 1 and there is
// always at least one. Column 0 holds the row's number.

#include <QObject>
#include <QPointer>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;

namespace ui {

class FlexGrid;

class EntryGrid : public QObject {
    Q_OBJECT
public:
    struct Settings {
        // Columns 0 to entryColumns - 1 are the ones the editor may visit;
        // the columns after them hold hidden values of the row.
        int entryColumns = 8;
        // The editor's maximum length per column (0 or missing: no limit).
        QVector<int> columnMaxLength;
        // Columns where the editor takes digits, "." and "/" only; in every
        // other column letters are typed in upper case.
        QSet<int> numericColumns;
        // The hint shown when the editor arrives in a column (empty otherwise).
        QHash<int, QString> hints;
        // A row is complete when all these cells are non-empty (untrimmed).
        QList<int> completeColumns;
        // Leaving a cell of a column before this one adds a row when the
        // row is complete; Enter in this column goes on to the next row.
        int lastColumn = 7;
        // The columns DeleteRow empties when it is given the first data row.
        int clearFrom = 1;
        int clearTo = 12;
        // How many places of the exempt table count (unset places hold 0,
        // so column 0 is exempt while fewer columns than places are listed).
        int exemptPlaces = 6;
        // Check_Code: the code column, and whether the last row (the entry
        // row) is compared too.
        int codeColumn = 1;
        bool compareLastRow = false;
        // Where the editor sits, in twips: this far right of and below the
        // cell's top-left corner, and this much narrower than the column.
        int editorLeftTwips = 25;
        int editorTopTwips = 25;
        int editorNarrowerTwips = 20;
        // F3 anywhere in the window runs DeleteRow on the current row;
        // off, the window acts on the F3Pressed signal alone.
        bool f3DeletesRow = true;

        // The text written into column 0 of an appended row.
        std::function<QString(int number)> rowNumber;
        // Check_Code's test of one other row (default: the trimmed code
        // column equals the trimmed code, case counting).
        std::function<bool(int row, const QString &code)> sameCode;
        // Check_Code_Exist: whether the code is already where the rows go.
        std::function<bool(const QString &code)> codeExists;
        // Overrides the exempt table: `listed` says whether it lists `col`.
        std::function<bool(int col, bool listed)> exemptRule;
        // The editor is placed over a cell only when this allows it.
        std::function<bool(int row, int col)> mayEdit;
    };

    // `hint` may be null. `form` is the window whose keys are previewed:
    // F3 and the apostrophe are handled there, before its controls see them.
    EntryGrid(FlexGrid &grid, QLineEdit &editor, QLabel *hint, QWidget *form, Settings settings,
              QObject *parent = nullptr);
    ~EntryGrid() override;

    FlexGrid &grid() const { return m_grid; }
    QLineEdit &editor() const { return m_editor; }
    const Settings &settings() const { return m_settings; }

    // Makes cell (1, 1) current and shows the editor over it.
    void start();

    // The members every entry form has.
    void PutTextBox(int intCol, int intRow);
    bool ExcemptCol(int intCol) const;
    bool CompleteRow(int intRow) const;
    void AddRow(int intRow);
    void DeleteRow(int intRow);
    bool Check_Code(const QString &strCode) const;
    bool Check_Code_Exist(const QString &strCode) const;
    bool QualifiedRow(int intRow) const;

    // The exempt table: setExemptColumns writes places 0, 1, ... and sets
    // the rest to 0; setExemptColumn writes one place.
    void setExemptColumns(const QList<int> &columns);
    void setExemptColumn(int place, int column);
    const std::array<int, 8> &exemptColumns() const { return m_exempt; }

    int RowCounter() const { return m_rowCounter; }
    void setRowCounter(int counter) { m_rowCounter = counter; }
    // Column 0 of every data row := its number; the counter follows.
    void renumber();

    int Row() const { return m_row; }
    int Col() const { return m_col; }
    int maxLength(int col) const;

    // The enter-cell step: the editor takes the current cell's length limit
    // and text (all selected), is placed over it and gets the focus.
    void EnterCell();
    // Makes (row, col) current and runs the enter-cell step.
    void moveTo(int row, int col);
    // Home, End, Up and Down as the entry forms move: Home and End to the
    // nearest column left or right that the editor visits, Up and Down one
    // row; at an edge the editor stays and is loaded again.
    void navigate(int key);
    // After an accepted Enter in column `col`: a complete row gets the next
    // entry row, then the editor goes right past the exempt columns, or,
    // from the last column, to column 1 of the next row.
    void advanceAfterEnter(int col);
    // Tab (forward) or Shift+Tab with nothing typed left to enter: on as
    // Enter moves, or back as Home; she stays where the cell it goes to
    // takes no editor.
    void tab(bool forward);

    // Rows added or removed by a routine that works on the grid itself:
    // `change` runs without the grid's cell events and answers the row to
    // stay on; the rows are numbered again and the editor enters that row
    // in the current column.
    void changeRows(const std::function<int()> &change);

    // True while the editor is shown (placed over a cell).
    bool editorShown() const;
    // Text typed into the editor and not yet entered goes to the item
    // handler as Enter would send it; true when there was none or the
    // handler took it (a refusal leaves the editor where it is).
    bool commitEditor();

signals:
    // Enter, Home, End, Up or Down in the editor (a Qt::Key); the editor's
    // text is what was typed.
    void KeyDown(int key);
    void F3Pressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LeaveCell(int row, int col);
    void cellChangedByUser();
    void placeEditor();
    void setCurrent(int row, int col);
    bool filterCharacter(QKeyEvent *event);
    int nextOpenColumn(int from, int step) const;
    QString numberText(int number) const;

    FlexGrid &m_grid;
    QPointer<FlexGrid> m_gridAlive;
    QLineEdit &m_editor;
    QPointer<QLabel> m_hint;
    Settings m_settings;
    std::array<int, 8> m_exempt{};
    int m_rowCounter = 1;
    int m_row = 1;
    int m_col = 1;
    int m_editorRow = 1;
    int m_editorCol = 1;
    bool m_moving = false;
    bool m_editorHadFocus = false;
    bool m_passing = false;   // a capital sent on in place of the typed letter
};

} // namespace ui
