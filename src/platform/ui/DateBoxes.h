#pragma once

#include <QString>

class QDateTimeEdit;

namespace ui {

// Every date, time and date-time box of the program takes a value typed as
// a whole, the way a nurse types it ("12/20/2026", "12202026", "2:30 PM",
// "1430"; see formats::parseTypedDate and parseTypedTime): the first digit
// typed into a box opens a plain entry over its text, and Enter, Tab or
// leaving the box puts what was understood into the box, in the box's own
// format. A text that is no date or time, or one outside the box's range,
// leaves the box as it was, with a beep and a tip saying why. Without
// this a box edits its parts one by one, and a typed separator after a
// complete part skips the next part ("12/20/2026" became 12/12/2020).
//
// Installed once for the whole program (the application's look does it);
// the arrow keys, the calendar and the mouse work as before.
void acceptTypedDates();

// What is typed into the box and not yet taken by it (empty when nothing is
// being typed): a window counts it among its unsaved entries.
QString typedDateText(const QDateTimeEdit *box);

// The tip of the last typed value a box refused (empty when none); it is
// also shown as a tool tip at the box.
QString typedDateRefusal(const QDateTimeEdit *box);

} // namespace ui
