#pragma once

#include <QIcon>

class QApplication;
class QLabel;
class QStyle;

namespace ui {

// The program's one look, set once before its first window: Qt's Fusion
// style with a palette of our own (dark disabled text that stays readable,
// a pale selection under which a row keeps its own text colour), one font
// family and size for every window, the program's icon on every window and
// message box, and dates typed as a whole into every date box
// (acceptTypedDates).
void applyLook(QApplication &app);

// The style applyLook installs: Fusion in the house's colours, with the
// drawings Fusion repeats at every paint (text-box panels, frames, scroll
// bars, title bars) made once and kept. The caller owns it.
QStyle *makeHouseStyle();

// The program's icon: a white cross and a cradle on the station's teal,
// drawn here in the sizes title bars and task bars use.
QIcon programIcon();

// A window's heading: the window font, bold and a little larger, alike in
// every window.
void styleHeading(QLabel *heading);

} // namespace ui
