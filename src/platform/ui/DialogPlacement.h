#pragma once

#include <QRect>

class QWidget;

namespace ui {

// Where the windows of `widget` may open, in screen coordinates: within a
// main window, the part between its menus and toolbars and its status bar
// (so the menu bar stays in sight); for a dialog, its owner's; else the
// screen's available part.
QRect workArea(const QWidget *widget);

// The one rule for where the program's dialogs lie, each time one is shown:
//  - centred on the window that asked for it (the modal dialog or active
//    window in front when it opens, its parent's window when there is none),
//    inside that window's work area (workArea) and made no larger than it;
//  - a dialog that does not fit the work area even at its smallest goes on
//    the screen's free part instead, so that its commands are in sight;
//  - a maximised dialog (a report preview) fills the screen's free part,
//    with a window manager or without;
//  - at least as wide as its caption needs (a message box too): the window
//    manager cuts a caption wider than the window.
// A dialog kept loaded between showings would otherwise open where it was
// last, or at the corner of a screen its owner is not on. While the window
// manager frames and maps it, however late, a dialog it puts elsewhere goes
// back. When a modal dialog closes, the keyboard goes straight back to the
// window it was opened from (KeyboardHandoff.h).
// The window registry does this for every dialog it makes.
void centreOnAsker(QWidget *dialog);

// centreOnAsker for every dialog the program shows, whoever made it
// (message boxes, the input prompt, a dialog made on the stack), from its
// first showing. Installed once for the whole program (the application's
// look does it).
void centreEveryDialog();

} // namespace ui
