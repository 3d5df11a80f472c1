#pragma once

// Where the nurse's keys go when a modal dialog (a list, a notice, a
// question) opens or closes while she types.
//
// - Closing: the keyboard goes straight back to the window the dialog was
//   opened from, before she types on. A window manager hands it back by
//   itself, but late when the machine is busy: meanwhile the input focus
//   points nowhere (keys go to whatever lies under the mouse pointer, often
//   the closed dialog's frame still on screen, and are lost). Keys typed the
//   moment a dialog closes still reach the closed dialog and go on.
// - Opening: keys typed while a dialog opens reach the dialog. On X11 a key
//   the program reads before a dialog opens but handles after (typed during
//   the work that opened it) is meant for the window in front, which Qt
//   would drop: the program takes the keys one at a time, each once the one
//   before has been handled, and gives the dialog the input focus itself.
// - A box that opens by itself (a notice, a question the program asks while
//   she types) takes keys only once she can have read it; see
//   HoldKeysTypedAhead.
//
// The dialog placement (DialogPlacement.h) calls these for every modal
// dialog it places; prompts:: holds typed-ahead keys for every message box.

class QWidget;

namespace ui {

// Starts watching the program's keys and clicks (the time of the last one,
// which a focus request carries; keys that reach a closed dialog; keys that
// reach a window a dialog has covered). The dialog placement starts it with
// the first dialog it places.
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

// Keys typed ahead of a box that opens by itself are never its answer: a
// notice closed by an Enter meant for the next cell is a warning unread.
// While one lives around the box's exec(), keys are held that
// - were already queued when the box opened,
// - were typed (by the display's clock) before the box had been in sight
//   for a moment, or
// - come in one burst of typing with keys already held;
// the box takes the keys that come after a pause. Once the box has closed,
// the held keys go, in the order typed, to the widget they were typed for
// (the cell editor that had the keyboard when the box opened, wherever the
// work after the box moved it), as if typed then; a key for a window that
// has closed meanwhile is dropped, never given to another window's box or
// cell. A list or dialog the work opens next (not such a box) takes them.
class HoldKeysTypedAhead {
public:
    explicit HoldKeysTypedAhead(QWidget *box);
    ~HoldKeysTypedAhead();
    HoldKeysTypedAhead(const HoldKeysTypedAhead &) = delete;
    HoldKeysTypedAhead &operator=(const HoldKeysTypedAhead &) = delete;

private:
    int m_id;
};

// Whether `box` takes the keys typed now (a box held by HoldKeysTypedAhead
// that the nurse can have read, with no burst of typing going on); true for
// any other window. Tests wait for it before they answer a box by key.
bool takesKeys(const QWidget *box);

// Keys held now, waiting for the box in front to close.
int heldKeyCount();

} // namespace ui
