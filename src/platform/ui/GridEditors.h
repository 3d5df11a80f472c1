#pragma once

// The in-place editors windows lay over their grids (a line edit over the
// current cell, whose text reaches the cell through the cell's rule, the one
// Return runs). What the nurse types is never dropped, however she leaves
// the cell:
//
// - Return runs the cell's rule (the window's own key handling);
// - Tab runs the same rule, which moves on as Return does; with nothing
//   typed it moves on to the next cell without the rule;
// - Shift+Tab runs the rule where she typed, then goes back to the previous
//   cell the editor opens on;
// - a click on another cell of the grid runs the rule, then goes to the
//   cell clicked; the keys that move the editor to another row or column
//   (Up, Down, ...) run it before they move;
// - a refusal (the rule said why, in its own words) keeps her on the cell
//   with what she typed;
// - a click elsewhere (another box, another tab) leaves the text in the
//   editor over its cell: a command that reads the cells (a save, print,
//   send or post) first has every grid of its window take it:
//
//   void frmX::save()
//   {
//       if (!ui::commitTypedCells(*this))
//           return;   // a cell's rule refused the typed text and said why
//       ...
//   }
//
// The grid-entry patterns (ui::EntryGrid, charging::ChargeGridBinding) and a
// window with an editor of its own (the delivery record's baby grid) tell
// their grid how, with keepTypedText.

#include <functional>

class QLineEdit;
class QWidget;

namespace ui {

class FlexGrid;

// How a grid's editor is left.
struct CellLeaving {
    // What Return does with the editor's text: the cell's rule runs (it may
    // store the text, look it up, open a list, ask, refuse) and moves on
    // where Return moves on. True when nothing was typed or the rule took
    // it; false when it refused (the editor keeps the text).
    std::function<bool()> commit;
    // Tab (forward) or Shift+Tab (back) from the current cell, once nothing
    // typed is left in the editor: to the next or previous cell it opens on.
    std::function<void(bool forward)> step;
    // Whether a key (a Qt::Key) moves the editor to another cell (Up,
    // Down, ...): what was typed is committed before it moves it.
    std::function<bool(int key)> moves;
};

// `grid` keeps what is typed into `editor`, the line edit laid over its
// current cell, as said above.
void keepTypedText(FlexGrid &grid, QLineEdit &editor, CellLeaving leaving);

// `commit` alone, for commitTypedCells (no keys or clicks are watched). An
// empty function forgets the editor.
void setEditorCommit(FlexGrid &grid, std::function<bool()> commit);

// True when the grid's editor holds no typed text, or the grid took it.
bool commitEditor(FlexGrid &grid);

// commitEditor for every grid inside `window`; false at the first refusal.
bool commitTypedCells(QWidget &window);

// After a cell's key (Enter) has run, when it opened a list or a question
// that has gone again: the editor's window in front and the keyboard in the
// editor, so what the nurse types on lands in the cell it stands on. Nothing
// when the editor is hidden or another window is still open over it.
void keyboardBackToEditor(QLineEdit &editor);

} // namespace ui
