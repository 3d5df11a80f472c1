#pragma once

#include <QObject>
#include <QStringList>

namespace ui {

class FlexGrid;

// The data row of a list the nurse picked, for the commands that remove or
// undo what a row stands for (delete, revoke, cancel). A grid's cursor rests
// on a row after every load whether or not anybody chose it, so such a
// command asks this instead of FlexGrid::Row():
//  - take() is called by the list's click (or Enter, double-click) handler:
//    the grid's current row becomes the pick, unless the click was on the
//    heading;
//  - the pick is forgotten when the grid's rows are loaded again, inserted,
//    removed or sorted, when the cursor moves to another row, and when the
//    picked row's texts change or it is hidden.
class RowPick : public QObject {
    Q_OBJECT
public:
    explicit RowPick(FlexGrid &grid);
    // The pick kept for `grid`, made on first use: shared code (a revoke
    // that several windows run) asks the grid rather than the window.
    static RowPick &of(FlexGrid &grid);
    // The row picked in `grid` (row()); 0 when none or never asked for.
    static int pickedRow(const FlexGrid &grid);

    // Picks the grid's current data row; false (and nothing picked) over the
    // heading or when the grid has no data row there.
    bool take();
    void forget();
    // The picked grid row, still shown as it was picked; 0 when none.
    int row() const;
    bool has() const { return row() > 0; }

    // Shows "Please click the <what> first." (information, "Notification")
    // when nothing is picked; answers whether a row is picked.
    bool orRefuse(const QString &what) const;

signals:
    // A row was picked (true) or the pick forgotten (false).
    void changed(bool picked);

private:
    void onCursorMoved();
    void onCellsChanged(int firstTableRow, int lastTableRow);

    FlexGrid &m_grid;
    int m_row = 0;
    QStringList m_texts;   // the picked row as it read when picked
};

} // namespace ui
