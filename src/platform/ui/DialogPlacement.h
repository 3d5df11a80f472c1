#pragma once

class QWidget;

namespace ui {

// Opens `dialog` centred on the window that asked for it, each time it is
// shown: the modal dialog or active window in front when it opens (its
// parent's window when there is none), kept inside that window's screen. A
// dialog kept loaded between showings would otherwise open where it was
// last, or at the corner of a screen its owner is not on. The window
// registry does this for every dialog it makes.
void centreOnAsker(QWidget *dialog);

} // namespace ui
