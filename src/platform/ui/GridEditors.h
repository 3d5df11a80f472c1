#pragma once

// The in-place editors windows lay over their grids (a line edit over the
// current cell, whose text reaches the cell on Enter). A command that reads
// the cells (a save, print, send or post) first has every grid of its window
// take what its open editor shows, so text typed without Enter is never lost:
//
//   void frmX::save()
//   {
//       if (!ui::commitTypedCells(*this))
//           return;   // a cell's rule refused the typed text and said why
//       ...
//   }
//
// The grid-entry patterns (ui::EntryGrid, charging::ChargeGridBinding) tell
// their grid how to commit; a window with an editor of its own does it with
// setEditorCommit.

#include <functional>

class QLineEdit;
class QWidget;

namespace ui {

class FlexGrid;

// `commit` puts what the grid's editor shows into its cell as Enter would
// and answers false when the cell's rule refused it (the editor keeps the
// text). An empty function forgets the editor.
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
