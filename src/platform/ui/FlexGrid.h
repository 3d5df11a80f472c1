#pragma once

#include <QColor>
#include <QSignalBlocker>
#include <QStringList>
#include <QTableWidget>
#include <QVector>

#include <optional>

namespace ui {

// A table with the row/column model of the flex grids the windows are
// written against:
//  - grid row 0 is the fixed header row when FixedRows() is 1, so
//    TextMatrix(0, c) is a column caption and data rows start at 1; it is
//    kept in the table's horizontal header, which stays put while scrolling;
//  - Rows() counts the fixed row (Rows() == 1 means "no data");
//  - column 0 is a grey selector column when FixedCols() is 1 (it still
//    holds text like any other column).
// Every member named like the grid properties (Rows, Row, TextMatrix, ...)
// takes GRID rows. The inherited QTableWidget members (item, rowCount,
// currentRow, setRowHidden, ...) take TABLE rows, which are grid rows minus
// FixedRows(); use tableRow()/gridRow() when mixing the two.
// Out-of-range cells read as "" and writes to them are ignored.
// An item view shown with its size runs at once the layout work its rows,
// columns and widths set while it was hidden left on zero-time timers
// (its headers' too): run from the event loop, that work comes after the
// view's first paint and has it painted a second time. A FlexGrid does this
// itself when shown; call it for another list as it is shown.
void layOutPendingNow(QAbstractItemView &view);

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    // Size, fixed row and fixed column.
    int Rows() const;
    void setRows(int rows);   // setRows(FixedRows()) drops every data row
    int Cols() const { return columnCount(); }
    void setCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int fixedRows);   // 0 or 1
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int fixedCols);   // 0 or 1

    int tableRow(int gridRow) const { return gridRow - m_fixedRows; }
    int gridRow(int tableRow) const { return tableRow + m_fixedRows; }
    bool isDataRow(int gridRow) const { return gridRow >= m_fixedRows && gridRow < Rows(); }

    // Cell texts.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    QStringList rowData(int row) const;
    void setRowData(int row, const QStringList &cells);   // from column 0 on
    // Captions of row 0; also sets Cols() to the number of captions.
    void setHeaders(const QStringList &captions);
    QStringList headers() const;

    // The current cell. Setting Row/Col moves the highlight like a click
    // would (RowColChange/EnterCell are emitted when the data cell changes).
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);
    QString Text() const { return TextMatrix(Row(), Col()); }
    void setText(const QString &text) { setTextMatrix(Row(), Col(), text); }

    // Colours and font of the current cell, of a cell, or of a whole row
    // (an invalid colour leaves that part unchanged).
    QColor CellBackColor() const;
    void setCellBackColor(const QColor &color);
    QColor CellForeColor() const;
    void setCellForeColor(const QColor &color);
    bool CellFontBold() const;
    void setCellFontBold(bool bold);
    QColor cellBackColor(int row, int col) const;
    QColor cellForeColor(int row, int col) const;
    void setCellColor(int row, int col, const QColor &back, const QColor &fore = QColor());
    void setRowColor(int row, const QColor &back, const QColor &fore = QColor());

    // Column widths in pixels; 0 hides the column. The *Twips variants take
    // the widths the windows are laid out in (1440 per inch, 15 per pixel).
    int ColWidth(int col) const;
    void setColWidth(int col, int pixels);
    int ColWidthTwips(int col) const { return ColWidth(col) * 15; }
    void setColWidthTwips(int col, int twips);
    // The first columns' widths in twips, one per column from column 0, as
    // far as the grid has columns; 0 hides a column.
    void setColWidthsTwips(const QList<int> &twips);
    // Widens a shown column (never narrows it) so that its caption, the
    // texts it holds now and `sample` (a value of the widest kind it will
    // hold) read whole: the twip widths were measured for a narrower font
    // than the screen's.
    void fitColWidth(int col, const QString &sample = QString());
    // fitColWidth for one cell just written: the column's other texts
    // already read whole, so only this one is measured.
    void fitColWidthToCell(int row, int col);
    // setColWidthTwips and fitColWidth in one step, so a column set up again
    // at its fitted width is not resized at all (each resize draws the table
    // once more); 0 hides the column.
    void setFittedColWidthTwips(int col, int twips, const QString &sample = QString());
    // setColWidthsTwips with each shown column fitted to its caption and texts.
    void setFittedColWidthsTwips(const QList<int> &twips);
    // Narrows the shown columns of `narrowed`, evenly and never below what
    // their captions and texts need, until the shown columns end within the
    // viewport.
    void narrowToViewport(const QList<int> &narrowed);
    bool ColHidden(int col) const { return isColumnHidden(col); }
    void setColHidden(int col, bool hidden) { setColumnHidden(col, hidden); }
    // Alignment of a column's data cells, now and for cells written later.
    Qt::Alignment ColAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);

    bool RowHidden(int row) const;
    void setRowHiddenAt(int row, bool hidden);
    void setRowHeightPixels(int pixels);   // every row
    // The height that shows the caption row and `rows` rows whole, with
    // room for a horizontal scroll bar below them.
    int heightForRows(int rows) const;

    // Rows. AddItem appends (or inserts at grid row `index`) a row whose
    // cells are the tab-separated parts of `tabbedText`.
    void AddItem(const QString &tabbedText, int index = -1);
    void RemoveItem(int row);
    // Empties every data cell (text, colours); Rows() and the captions stay.
    void Clear();
    // Drops every data row: Rows() becomes FixedRows().
    void clearRows() { setRows(m_fixedRows); }

    // First data row shown at the top of the visible area.
    int TopRow() const;
    void setTopRow(int row);

    // Grid row/column under the mouse at the last mouse event over the
    // grid: 0 over the header, -1 past the last row or column.
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    // First data row from `fromRow` on whose `col` text equals `text`; -1 when none.
    int findRow(int col, const QString &text, Qt::CaseSensitivity cs = Qt::CaseInsensitive,
                int fromRow = -1) const;
    void sortByCol(int col, bool ascending = true);

    // Hold repaints while filling many cells: { auto hold = grid.holdUpdates(); ... }.
    class UpdateHold {
    public:
        explicit UpdateHold(FlexGrid *grid);
        ~UpdateHold();
        UpdateHold(const UpdateHold &) = delete;
        UpdateHold &operator=(const UpdateHold &) = delete;
    private:
        FlexGrid *m_grid;
        bool m_wasEnabled;
    };
    [[nodiscard]] UpdateHold holdUpdates() { return UpdateHold(this); }

    // Writes many data cells (texts, colours) as one change: the table
    // hears of them together when the outermost batch ends, not cell by cell
    // (itemChanged is not sent per cell). Rows and columns may change inside.
    class CellBatch {
    public:
        explicit CellBatch(FlexGrid *grid);
        ~CellBatch();
        CellBatch(const CellBatch &) = delete;
        CellBatch &operator=(const CellBatch &) = delete;
    private:
        FlexGrid *m_grid;
    };
    [[nodiscard]] CellBatch batchCells() { return CellBatch(this); }

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    void Click();
    void DblClick();
    void LeaveCell();
    void EnterCell();
    void RowColChange();
    // The typed character (13 Enter, 27 Esc, 8 Backspace) before the grid
    // handles the key; KeyDown carries every key.
    void KeyPress(int keyAscii);
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void updateGeometries() override;

private:
    // The list's colours are the same in an inactive window or without the
    // focus (the house palette): its items and headings then look the same.
    bool looksTheSameInactive() const;
    // Gaining or losing the focus then changes the current cell's focus
    // frame alone: true when only it and the frame round the list were
    // painted again.
    bool repaintFocusChange();
    QTableWidgetItem *cellItem(int row, int col, bool create);
    const QTableWidgetItem *cellItem(int row, int col) const;
    QTableWidgetItem *newItem(int col, const QString &text) const;
    void onCurrentCellChanged(int row, int col, int previousRow, int previousCol);
    void trackMouse(const QPoint &viewportPos);
    void ensureHeaderItems();
    void applyFixedColumn();
    // The width the caption, the texts of column `col` and `sample` need.
    int textWidth(int col, const QString &sample) const;
    // The margins a cell's text is drawn inside.
    int cellTextMargin() const;
    // An item's text width in its own font, else the grid's.
    int itemTextWidth(const QTableWidgetItem &item) const;
    static int twipsToPixels(int twips) { return twips <= 0 ? 0 : qMax(1, (twips + 7) / 15); }
    void clampCursor();
    // Inside a batch: the table's notice of a data cell's change held back
    // while the returned blocker lives, and given when the batch ends.
    std::optional<QSignalBlocker> quietCell();

    int m_fixedRows = 1;
    int m_fixedCols = 0;
    int m_row = 1;
    int m_col = 0;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    bool m_syncing = false;
    // Hidden or held, the scroll bars and the heading are placed when the
    // list is shown or the outermost hold ends.
    bool m_geometriesDue = false;
    int m_holds = 0;
    void placeDueGeometries();
    int m_batchDepth = 0;
    bool m_batchWritten = false;
    QVector<Qt::Alignment> m_alignments;
    class FixedColumnDelegate *m_fixedDelegate = nullptr;
};

} // namespace ui
