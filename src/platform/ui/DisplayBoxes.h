#pragma once

// A box that only shows a value (a patient's header, a code the program
// gives): it takes no typing, yet a click puts the keyboard in it, so that
// what the nurse types next, meaning to type "there", goes nowhere instead
// of into the list or button that had the keyboard. Tab never stops there.

class QWidget;

namespace ui {

// Read-only, reached by a click and never by Tab nor as a window's first
// box; typing, Space and Return
// there do nothing (copying, moving the cursor, Tab and the window's keys
// work as anywhere). For a line edit or a text edit.
void makeDisplayOnly(QWidget *box);

// Puts an editable text edit back to taking typing and Tab (a box that is
// display-only while a window only shows its text).
void makeEditable(QWidget *box);

} // namespace ui
