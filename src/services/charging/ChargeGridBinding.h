#pragma once

// Shows a ChargeEntryGrid in a window: its cells in a ui::FlexGrid (row 0
// the headings, column 0 the row numbers), its cell editor as a line edit
// laid over the current cell, and the nurse's clicks and keys handed back
// to it. The grid's rules stay in ChargeEntryGrid; this only draws and
// forwards.
//
//   ChargeGridBinding binding(grid, *mshflexEntry, *txtEntry);
//   binding.layOut();                 // the column widths of the layout

#include <QObject>
#include <QPointer>

class QLineEdit;
namespace ui { class FlexGrid; }

namespace charging {

class ChargeEntryGrid;

class ChargeGridBinding : public QObject {
    Q_OBJECT
public:
    ChargeGridBinding(ChargeEntryGrid &grid, ui::FlexGrid &view, QLineEdit &editor, QObject *parent = nullptr);
    ~ChargeGridBinding() override;

    // The widths of the charge-entry layout: the row number, department and
    // item code from the width of the description's heading, the
    // description 4000 twips (1000 less beside the dosage), quantity 1000,
    // unit price and amount 1000 each or hidden with the amounts, the
    // dosage 1000 or hidden, the row's stores hidden. Each shown column is
    // then widened, if need be, until its heading and texts read whole, and
    // again whenever a cell's text needs more.
    void layOut();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showAllCells();
    void showCell(int row, int col);
    void showCurrentCell();
    void showEditor();
    void placeEditor();
    void hideEditor();

    ChargeEntryGrid &m_grid;
    ui::FlexGrid &m_view;
    QPointer<ui::FlexGrid> m_viewAlive;
    QLineEdit &m_editor;
    bool m_syncing = false;
    bool m_passing = false;   // a capital sent on in place of the typed letter
};

} // namespace charging
