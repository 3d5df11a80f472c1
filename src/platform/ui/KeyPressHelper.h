#pragma once

#include <QObject>

#include "platform/ui/KeyFilters.h"

class QWidget;

namespace ui {

// The input-helper component: the program holds two of them (KeyPressHelper
// and KeyPressHelper2). Handlers that filter key codes themselves call
// AllUppers/IsNumber; windows that want a filter on a field attach one.
class KeyPressHelper : public QObject {
    Q_OBJECT
public:
    explicit KeyPressHelper(QObject *parent = nullptr) : QObject(parent) {}

    // The key code with a lower-case letter turned into its capital; the
    // argument is changed too. Other codes come back unchanged.
    static int AllUppers(int &keyAscii);
    static int AllUppers(const int &keyAscii) { int k = keyAscii; return AllUppers(k); }
    // True for the digit keys 0 to 9 only.
    static bool IsNumber(int keyAscii);

    // Filters attached to a field (owned by it).
    EnterAsTab *enterAsTab(QWidget *field) const { return install<EnterAsTab>(field); }
    UpperCaseFilter *upperCase(QWidget *field) const { return install<UpperCaseFilter>(field); }
    NumericFilter *numeric(QWidget *field, bool allowDecimal = true, bool allowMinus = false) const
    {
        return install<NumericFilter>(field, NumericOptions{allowDecimal, allowMinus});
    }
    // Window-wide filters (owned by the window).
    DropApostrophe *dropApostrophe(QWidget *window) const { return install<DropApostrophe>(window); }
    EnterAsTab *enterAsTabWindow(QWidget *window) const { return install<EnterAsTab>(window, KeyFilter::Scope::Window); }
};

} // namespace ui
