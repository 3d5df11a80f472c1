#pragma once

#include <QList>
#include <QChar>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class QKeyEvent;

namespace ui {

// A character typed with Alt held (Ctrl not held: AltGr is Ctrl+Alt on some
// keyboards): a command key that no command took. It types nothing: a text
// box would take it as the plain letter.
bool isAltCharacter(const QKeyEvent *event);

// Shift, Ctrl, Alt, AltGr, Meta, Caps Lock or Num Lock: pressed on its own
// on the way to a key, it is no key of its own.
bool isModifierKey(int key);

// Up, Down, Page Up, Page Down, Home or End: a key that moves the cursor of
// a list.
bool movesInAList(int key);

// --- access keys: one rule for the whole program ---------------------------------
//
// Alt with a letter runs the command whose caption underlines it (the letter
// after "&": a button, a tab, a label's box, a group box, a menu of the menu
// bar). Where several commands reachable at once share the letter (a chart
// page's "&Save" and the chart's "&Send Requests" tab; the chart's
// "Vita&L Signs" and the main window's "&List Dcr. Notices"), the one in
// front wins: the one inside more pages (a tab's page, a stacked page) and
// subwindows of the main window's area. A letter no command owns types
// nothing into any box. Both rules hold for every window of the program
// (an application event filter, installed with the application), with a
// third: a letter typed in a list that no row begins with is told.

// One command an access key reaches.
struct AccessKeyOwner {
    QPointer<QWidget> widget;   // the button, tab bar, label, group box or menu bar
    int index = -1;             // the tab of a tab bar, the action of a menu bar
    int layer = 0;              // the pages and subwindows it lies in: more is further in front
    QString caption;
    QString describe() const;   // "button \"&Save\"", for messages
};

// The commands Alt+`letter` reaches in the top-level `window` now (in the
// main window's area only the subwindow that has the focus, as Qt's own
// shortcuts), the one in front first; equally far in front, the one nearer
// the focus first.
QList<AccessKeyOwner> accessKeyOwners(QWidget *window, QChar letter);

// Every letter that more than one command reaches in `window` now, and
// whether the first one of accessKeyOwners() is in front of all the others.
struct AccessKeyShare {
    QChar letter;
    QList<AccessKeyOwner> owners;
    bool frontWins = false;
};
QList<AccessKeyShare> sharedAccessKeys(QWidget *window);

// What the command's access key does: a button is clicked, a tab chosen, a
// label's box or a group box's first box focused, a menu opened.
void runAccessKey(const AccessKeyOwner &owner);

// Installs the rules (done once, when the application starts).
void installAccessKeys();

// Key filters for entry fields. Each one is attached either to one widget
// (it sees that widget's keys) or to a window (it sees the keys of every
// widget inside the window, before the widget does, like a form that
// previews its keys). The filter is owned by the widget or window it is
// attached to.
class KeyFilter : public QObject {
    Q_OBJECT
public:
    enum class Scope { Widget, Window };
    KeyFilter(QWidget *target, Scope scope);

    QWidget *target() const { return m_target; }
    Scope scope() const { return m_scope; }

protected:
    // Return true to swallow the key.
    virtual bool filterKey(QWidget *receiver, QKeyEvent *event) = 0;
    // Sends a (changed) key event on to `receiver`, bypassing this filter.
    void resend(QWidget *receiver, QKeyEvent *event);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_target;
    Scope m_scope;
    bool m_resending = false;
};

// Enter/Return moves the focus on to the next field, as Tab does. At window
// scope it leaves alone the widgets that use Enter themselves: buttons,
// multi-line text boxes, lists and grids, and an open combo-box list.
class EnterAsTab : public KeyFilter {
    Q_OBJECT
public:
    explicit EnterAsTab(QWidget *target, Scope scope = Scope::Widget) : KeyFilter(target, scope) {}
protected:
    bool filterKey(QWidget *receiver, QKeyEvent *event) override;
};

// Discards the apostrophe key.
class DropApostrophe : public KeyFilter {
    Q_OBJECT
public:
    explicit DropApostrophe(QWidget *target, Scope scope = Scope::Window) : KeyFilter(target, scope) {}
protected:
    bool filterKey(QWidget *receiver, QKeyEvent *event) override;
};

// Typed letters arrive in upper case.
class UpperCaseFilter : public KeyFilter {
    Q_OBJECT
public:
    explicit UpperCaseFilter(QWidget *target, Scope scope = Scope::Widget) : KeyFilter(target, scope) {}
protected:
    bool filterKey(QWidget *receiver, QKeyEvent *event) override;
};

struct NumericOptions {
    bool allowDecimal = true;   // one decimal point
    bool allowMinus = false;    // one minus sign, in front
};

// Lets through digits, one decimal point, editing and control keys (and a
// leading minus when allowed); every other printable key is dropped. For a
// line edit (or a spin box's) the current text decides whether another
// point or minus fits.
class NumericFilter : public KeyFilter {
    Q_OBJECT
public:
    explicit NumericFilter(QWidget *target, NumericOptions options = {}, Scope scope = Scope::Widget)
        : KeyFilter(target, scope), m_options(options) {}
    NumericOptions options() const { return m_options; }
    void setOptions(NumericOptions options) { m_options = options; }

    // Whether `ch` may be typed into `text` with the cursor at `cursor` and
    // `selectionLength` characters selected from `selectionStart`.
    static bool accepts(QChar ch, const QString &text, int cursor, int selectionStart, int selectionLength,
                        NumericOptions options);
protected:
    bool filterKey(QWidget *receiver, QKeyEvent *event) override;
private:
    NumericOptions m_options;
};

// Runs `action` for the given keys and swallows them: at window scope
// (F3 deletes the grid's row wherever the focus is) or on one widget (Enter
// on a list acts as its double-click).
class KeyAction : public KeyFilter {
    Q_OBJECT
public:
    KeyAction(QWidget *target, Scope scope, QList<int> keys, std::function<void()> action)
        : KeyFilter(target, scope), m_keys(std::move(keys)), m_action(std::move(action))
    {
    }
protected:
    bool filterKey(QWidget *receiver, QKeyEvent *event) override;
private:
    QList<int> m_keys;
    std::function<void()> m_action;
};

// Attaches a filter: install<UpperCaseFilter>(txtName),
// install<DropApostrophe>(this), install<NumericFilter>(txtQty, NumericOptions{true, true}).
template <class Filter, class... Args>
Filter *install(QWidget *target, Args &&...args)
{
    return new Filter(target, std::forward<Args>(args)...);
}

} // namespace ui
