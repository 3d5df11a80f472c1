#pragma once

// A window stays while a dialog or list opened from it runs.
//
// A handler that opens a modal dialog waits inside the dialog's exec() for
// its answer, then goes on with the boxes of the window it belongs to. Were
// that window closed meanwhile (a click that fires under the dialog, a
// timer, another window's command), Qt would delete it inside the dialog's
// event loop and the handler would go on in a window that is gone. So:
//
// - While a modal dialog is up, the window it was opened from (the one
//   that had the keyboard or the last key or click, and every window
//   around it: its MDI frame, the main window) and the windows the dialog
//   belongs to refuse to close: close() returns false and nothing of theirs
//   runs (no question, nothing dropped). The dialog itself closes as
//   always. A window asked to close by code still running inside the
//   dialog's event loop after it closed (until its exec() has returned)
//   refuses too. Refused, not put off: a close that came later, out of
//   the order she worked in, could drop what she chose in the list
//   meanwhile; she closes it again herself.
// - A button's command key (Alt and its underlined letter, or its own
//   shortcut) clicks at once, as she typed it, rather than 100 ms later
//   as Qt animates it: the keys typed after it come after its work.
// - A click on its way (Qt's animated click) never fires under a modal
//   dialog that opened after it started: it waits until the dialog has
//   gone, and then fires.
//
// Every application of the program, the tests' included, has the rule.

class QAbstractButton;
class QWidget;

namespace ui {

// Installs the rule (once; later calls do nothing).
void keepWindowsUnderOpenDialogs();

// Whether `window` must stay now: a modal dialog opened from it (or from a
// widget inside it) or belonging to it is up, or its exec() is returning.
bool keptByOpenDialog(const QWidget *window);

// Whether a modal dialog that `widget` is not part of is up now (or its
// exec() is returning): a click on its way to `widget` waits.
bool coveredByOpenDialog(const QWidget *widget);

// Clicks `button` at once, as its command key does: nothing when it is
// disabled or already down (held by the mouse, or a click on its way).
void clickAtOnce(QAbstractButton *button);

} // namespace ui
