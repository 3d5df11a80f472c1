#pragma once

#include <QObject>
#include <QStringList>

namespace ui {

class FlexGrid;

// The data row of a list the nurse picked, for the commands that remove or
// undo what a row stands for (delete, revoke, cancel). A grid's cursor rests
// on a row after every load whether or not anybody chose it, so such a
// command asks this instead of FlexGrid::Row():
//  - take() is called by the list's click (or double-click) handler: the
//    grid's current row becomes the pick, unless the click was on the
//    heading;
//  - takeAtKey() is called by the list's Enter: the current row becomes the
//    pick only when the nurse put the cursor there (clicked it, or moved to
//    it with the keys in the list), never where a load left it;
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
    // Enter on the list: the current row when the nurse clicked it or
    // moved to it with the keys since the list was loaded; otherwise
    // nothing is picked and the answer is false.
    bool takeAtKey();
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onCursorMoved();
    void onReloaded();
    void onCellsChanged(int firstTableRow, int lastTableRow);

    FlexGrid &m_grid;
    QObject *m_viewport = nullptr;
    int m_row = 0;
    QStringList m_texts;   // the picked row as it read when picked
    bool m_cursorByNurse = false;   // her click or keys put the cursor where it is
};

} // namespace ui
