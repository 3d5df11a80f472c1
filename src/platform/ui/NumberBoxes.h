#pragma once

#include <QString>

class QLineEdit;

namespace ui {

// What a number box takes.
enum class Numbers {
    Whole,     // digits only: a count
    Decimal,   // digits with one decimal point: 3.1, 36.8, 98
    Reading,   // digits, points and slashes, as a reading is written: 120/80, 8/9, 37.5
};

// Lets `box` take numbers of that kind only, whether typed or pasted (a
// pasted "abc3.1" is refused, and typing it leaves "3.1"). Text the program
// puts into the box itself is not checked.
void acceptNumbersOnly(QLineEdit *box, Numbers kind);
// Takes the check off again (a box used for several columns).
void acceptAnyText(QLineEdit *box);

// The number a box's text begins with, the way the entry checks read it:
// "120" 120, "37.5" 37.5, "9/6" 9, "" 0.
double leadingNumber(const QString &text);

} // namespace ui
