#pragma once

// Where the keyboard goes when a modal dialog (a picker, a question) closes:
// straight back to the window it was opened from, before the nurse types on.
//
// A window manager hands the keyboard back to the window beneath a closed
// dialog by itself, but late when the machine is busy: meanwhile the input
// focus points nowhere (keys go to whatever lies under the mouse pointer,
// often the closed dialog's frame still on screen, and are lost). And keys
// typed the moment a dialog closes still reach the closed dialog. The dialog
// placement (DialogPlacement.h) calls these for every modal dialog it places.

class QWidget;

namespace ui {

// Starts watching the program's keys and clicks (the time of the last one,
// which a focus request carries; keys that reach a closed dialog). The
// dialog placement starts it with the first dialog it places.
void watchKeyboardHandoff();

// Activates `window` (its top-level window) and, where the windows are X11
// windows, gives it the input focus at once instead of waiting for the
// window manager. Nothing when it is hidden or minimised.
void giveKeyboardTo(QWidget *window);

// Keys that still reach `dialog` in the next seconds after it closed (typed
// before its closing reached the screen) go to the widget that has the
// keyboard once the work its closing started is done: as a rule the cell
// editor of `window`, the window it was opened from.
void forwardKeysAfterClose(QWidget *dialog, QWidget *window);

} // namespace ui
