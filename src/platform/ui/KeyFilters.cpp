/*
 * Steers key presses before the widgets see them, in two ways. One event filter on the application
 * gives Alt with a letter to the command in front: accessKeyOwners() collects the commands that
 * own the letter and sorts them by layer and then by nearness to the focus, and runAccessKey()
 * carries out the first. The other way is KeyFilter, attached to a widget or window: its
 * eventFilter() decides whether a key press belongs to the target and asks the subclass's
 * filterKey(), where true swallows the key. A subclass that changes a key swallows the original
 * and sends another in its place, and m_resending lets a resent copy pass the filter that sent it.
 */
#include "platform/ui/KeyFilters.h"

#include "platform/ui/KeyboardHandoff.h"
#include "platform/ui/OpenDialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcutEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextEdit>

#include <algorithm>

namespace ui {

bool isAltCharacter(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers held = event->modifiers();
    const QString text = event->text();
    // The empty test has to come before at(0), which needs a character. isPrint() leaves out
    // control characters but counts a space.
    return (held & Qt::AltModifier) && !(held & Qt::ControlModifier) && !text.isEmpty() && text.at(0).isPrint();
}

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

bool movesInAList(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// --- access keys -------------------------------------------------------------------

namespace {

// The letter (or digit) of an Alt access key, or none.
QChar accessLetter(const QKeySequence &sequence)
{
    // An empty sequence has a count of 0, and a shortcut of several strokes more than 1: neither
    // is an access key.
    if (sequence.count() != 1)
        return {};
    const QKeyCombination combination = sequence[0];
    const int key = combination.key();
    // Compared for equality, so Alt+Shift+S gives no letter.
    if (combination.keyboardModifiers() != Qt::AltModifier)
        return {};
    // Qt's key codes in these two ranges equal the ASCII codes of the capitals and digits, so the
    // result is in upper case whatever the caption shows.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return QChar(key);
    return {};
}

QChar captionLetter(const QString &caption)
{
    // A caption such as "&Save" gives Alt+S and so 'S'; one without a mnemonic gives an empty
    // sequence and so the null character.
    return accessLetter(QKeySequence::mnemonic(caption));
}

// Reachable as Qt's window shortcuts are: shown and enabled in `window`, and
// in the main window's area only inside the subwindow that has the focus.
bool reachable(QWidget *w, QWidget *window)
{
    if (w->window() != window || !w->isVisible() || !w->isEnabled())
        return false;
    // The innermost subwindow around the widget decides. Without a focus widget, nothing inside a
    // subwindow is reachable; a widget outside the subwindows passes the loop.
    for (QWidget *p = w; p && p != window; p = p->parentWidget()) {
        if (p->windowType() == Qt::SubWindow) {
            QWidget *focus = QApplication::focusWidget();
            return focus && (focus == p || p->isAncestorOf(focus));
        }
    }
    return true;
}

// How far in front: the subwindows and the pages (of a tab widget or any
// stacked widget) the command lies in.
int layerOf(QWidget *w, QWidget *window)
{
    int layer = 0;
    for (QWidget *p = w; p && p != window; p = p->parentWidget()) {
        // A tab widget keeps its pages in a QStackedWidget, so a page counts as one layer while
        // the tab bar beside it does not. In a subwindow with one tab widget, a button on a page
        // gets 2 (page and subwindow), the tab bar 1, and the main window's menu bar 0.
        if (qobject_cast<QMdiSubWindow *>(p) || qobject_cast<QStackedWidget *>(p->parentWidget()))
            ++layer;
    }
    return layer;
}

// How deep the command and the focus share their ancestors: the nearer the
// command is to where the nurse works, the larger.
int nearness(QWidget *w, QWidget *window)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != window)
        return 0;
    // Climbs from the command to the first widget that is the focus or contains it. The window
    // contains the focus, as checked above, so the climb ends there at the latest.
    QWidget *common = w;
    while (common && common != focus && !common->isAncestorOf(focus))
        common = common->parentWidget();
    // The depth of that shared widget below the window. With the focus in a group inside a panel
    // of the window, a command in the same group gets 2, one elsewhere in the panel 1, and one
    // outside the panel 0.
    int depth = 0;
    for (QWidget *p = common; p && p != window; p = p->parentWidget())
        ++depth;
    return depth;
}

// Nearness serves the sorting in accessKeyOwners() and is dropped from what callers receive.
struct Ranked {
    AccessKeyOwner owner;
    int nearness = 0;
};

void addOwner(QList<Ranked> &found, QWidget *widget, int index, const QString &caption, QWidget *window)
{
    // Layer and nearness are measured against the widgets and the focus of this moment, so a list
    // of owners should be used at once and not kept.
    AccessKeyOwner owner;
    owner.widget = widget;
    owner.index = index;
    owner.layer = layerOf(widget, window);
    owner.caption = caption;
    found.append({owner, nearness(widget, window)});
}

} // namespace

QString AccessKeyOwner::describe() const
{
    // Stays "command" for another kind of widget and for one destroyed since, as the casts of a
    // null pointer all fail.
    QString kind = QStringLiteral("command");
    if (qobject_cast<QAbstractButton *>(widget))
        kind = QStringLiteral("button");
    else if (qobject_cast<QTabBar *>(widget))
        kind = QStringLiteral("tab");
    else if (qobject_cast<QLabel *>(widget))
        kind = QStringLiteral("label");
    else if (qobject_cast<QGroupBox *>(widget))
        kind = QStringLiteral("frame");
    else if (qobject_cast<QMenuBar *>(widget))
        kind = QStringLiteral("menu");
    // arg() with both strings replaces them in one pass, so a "%1" inside a caption stays as it
    // is.
    return QStringLiteral("%1 \"%2\"").arg(kind, caption);
}

QList<AccessKeyOwner> accessKeyOwners(QWidget *window, QChar letter)
{
    QList<AccessKeyOwner> owners;
    // A null letter must stop here: captions without a mnemonic also give a null letter and would
    // all match it.
    if (!window || letter.isNull())
        return owners;
    // accessLetter() gives capitals, so 's' has to become 'S' before it is compared.
    letter = letter.toUpper();
    QList<Ranked> found;
    // The search also goes down into dialogs that are children of this window; reachable() leaves
    // them out by their window().
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!reachable(w, window))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // A button is matched by its shortcut, not its caption: Qt sets the shortcut from the
            // caption's mnemonic, and one set separately in code counts as well.
            if (accessLetter(button->shortcut()) == letter)
                addOwner(found, w, -1, button->text(), window);
        } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabEnabled(i) && bar->isTabVisible(i) && captionLetter(bar->tabText(i)) == letter)
                    addOwner(found, w, i, bar->tabText(i), window);
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            // A label without a buddy has nothing to focus, so its underlined letter is no
            // command.
            if (label->buddy() && captionLetter(label->text()) == letter)
                addOwner(found, w, -1, label->text(), window);
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            if (captionLetter(box->title()) == letter)
                addOwner(found, w, -1, box->title(), window);
        } else if (auto *bar = qobject_cast<QMenuBar *>(w)) {
            const QList<QAction *> actions = bar->actions();
            // The index counts all the bar's actions, hidden ones and separators included, because
            // runAccessKey() looks the action up in the same full list.
            for (int i = 0; i < actions.size(); ++i)
                if (actions[i]->isVisible() && actions[i]->isEnabled() && !actions[i]->isSeparator()
                    && captionLetter(actions[i]->text()) == letter)
                    addOwner(found, w, i, actions[i]->text(), window);
        }
    }
    // Layer outweighs nearness: layer 2 with nearness 1 comes before layer 1 with nearness 5.
    // Where both are equal, the stable sort keeps the order of the search, so the same key picks
    // the same command each time.
    std::stable_sort(found.begin(), found.end(), [](const Ranked &a, const Ranked &b) {
        if (a.owner.layer != b.owner.layer)
            return a.owner.layer > b.owner.layer;
        return a.nearness > b.nearness;
    });
    for (const Ranked &r : found)
        owners.append(r.owner);
    return owners;
}

QList<AccessKeyShare> sharedAccessKeys(QWidget *window)
{
    QList<AccessKeyShare> shared;
    for (QChar letter : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
        const QList<AccessKeyOwner> owners = accessKeyOwners(window, letter);
        if (owners.size() < 2)
            continue;
        // The owners are sorted by layer, so comparing the first two is enough: layers 2, 1, 1
        // give true, while 1, 1, 0 give false even if nearness put one of the first two ahead.
        shared.append({letter, owners, owners[0].layer > owners[1].layer});
    }
    return shared;
}

void runAccessKey(const AccessKeyOwner &owner)
{
    QWidget *w = owner.widget;
    // The widget is held by a QPointer, null once it is destroyed, and it may have been disabled
    // since the owners were collected.
    if (!w || !w->isEnabled())
        return;
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        // At once, as typed: the keys after it come after its work.
        clickAtOnce(button);
    } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
        bar->setCurrentIndex(owner.index);
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        // Follows the focus proxies to the widget that would really receive the focus, so that the
        // tests below are made on that one.
        QWidget *buddy = label->buddy();
        while (buddy && buddy->focusProxy())
            buddy = buddy->focusProxy();
        if (buddy && buddy->isVisible() && buddy->isEnabled() && buddy->focusPolicy() != Qt::NoFocus)
            buddy->setFocus(Qt::ShortcutFocusReason);
    } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
        // A checkable box is ticked or unticked and the focus stays where it is.
        if (box->isCheckable()) {
            box->setChecked(!box->isChecked());
            return;
        }
        // The focus chain is a ring through the whole window: it can lead out of the box and in
        // again, so each widget is tested for lying inside, and coming back to the box ends the
        // search.
        for (QWidget *next = box->nextInFocusChain(); next && next != box; next = next->nextInFocusChain()) {
            // The TabFocus bit passes over widgets that take the focus by a click alone.
            if (box->isAncestorOf(next) && next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)) {
                next->setFocus(Qt::ShortcutFocusReason);
                break;
            }
        }
    } else if (auto *bar = qobject_cast<QMenuBar *>(w)) {
        // value() gives null for an index past the end, as when actions were removed after the
        // owners were collected.
        QAction *action = bar->actions().value(owner.index);
        if (!action)
            return;
        // An action with a menu opens it; one placed directly on the bar is run.
        if (action->menu())
            bar->setActiveAction(action);
        else
            action->trigger();
    }
    if (w->window())
        w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

namespace {

// Whether the list or combo list `receiver` takes `key` for nothing: no row
// begins with what she types (a list searches its rows as Qt does, by the
// keys typed less than the keyboard interval apart).
bool listTakesNothing(QWidget *receiver, const QKeyEvent *key)
{
    const QString text = key->text();
    auto *view = qobject_cast<QAbstractItemView *>(receiver);
    auto *combo = qobject_cast<QComboBox *>(receiver);
    // An editable combo box takes the letter as text, and a space or a key with Ctrl, Alt or Meta
    // is no search, so none of these touch the search text kept below.
    if ((!view && (!combo || combo->isEditable())) || text.isEmpty() || !text.at(0).isPrint() || text.at(0).isSpace()
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // One search is kept for all lists, since keys go to one at a time. The QPointer turns null
    // with its list, so a new list at the same address does not continue the old search.
    static QPointer<QWidget> lastList;
    static QElapsedTimer lastTyped;
    static QString search;
    if (lastList != receiver || !lastTyped.isValid() || lastTyped.elapsed() > QApplication::keyboardInputInterval())
        search.clear();
    lastList = receiver;
    lastTyped.start();
    // Typed text adds up: S and then M within the interval looks for a row beginning with "SM",
    // found or not at the S.
    search += text;
    const QAbstractItemModel *model = view ? view->model() : combo->model();
    if (!model)
        return true;
    // Searches the column of the view's current cell or the one the combo box shows, and column 0
    // in a view without a current cell.
    const int column = view && view->currentIndex().isValid() ? view->currentIndex().column()
                       : combo                                ? combo->modelColumn() : 0;
    const QModelIndex root = view ? view->rootIndex() : combo->rootModelIndex();
    const auto found = [&](const QString &what) {
        // One hit is enough. Without MatchCaseSensitive the comparison ignores case, so "s" finds
        // "Saline".
        return !model->match(model->index(0, column, root), Qt::DisplayRole, what, 1,
                             Qt::MatchStartsWith | Qt::MatchWrap).isEmpty();
    };
    // The same letter again steps through the rows it begins.
    const bool sameLetter = search.count(search.at(0)) == search.size();
    // With rows "Saline" and "Sodium", S typed twice makes "SS": no row begins with it, but one
    // begins with "S", so the key counts as taken. "SX" is found in neither way.
    return model->rowCount(root) == 0 || !(found(search) || (sameLetter && found(search.left(1))));
}

// Qt hands a key several commands share to each in turn, as a hint that
// only moves the focus (a tab bar takes it all the same). This rule gives
// the key to the command in front, every time; and a letter with Alt that
// reached a widget, no command having taken it, is dropped.
class AccessKeyRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            // A key press also passes through the QWindow, which is no widget, on its way to the
            // focus widget. Menus and menu bars are left to handle their letters themselves.
            if (!watched->isWidgetType() || qobject_cast<QMenu *>(watched) || qobject_cast<QMenuBar *>(watched))
                return false;
            auto *key = static_cast<QKeyEvent *>(event);
            // The list still gets the key afterwards, as this does not swallow it.
            if (listTakesNothing(static_cast<QWidget *>(watched), key))
                typedWhereNothingTakesIt(*key, static_cast<QWidget *>(watched));
            if (!isAltCharacter(key))
                return false;
            // A box that kept the key from the shortcuts still gives it to
            // the command in front; with no command, the letter is dropped.
            const QChar letter = accessLetter(QKeySequence(key->keyCombination()));
            // For a combination such as Alt+Shift+S the letter is null, the list comes back empty
            // and the key is dropped.
            const QList<AccessKeyOwner> owners =
                accessKeyOwners(static_cast<QWidget *>(watched)->window(), letter);
            if (!owners.isEmpty())
                runAccessKey(owners.first());
            else
                typedWhereNothingTakesIt(*key, static_cast<QWidget *>(watched));
            // Swallowed whether a command ran or not, so the letter does not reach the box as
            // text.
            return true;
        }
        if (event->type() != QEvent::Shortcut)
            return false;
        auto *shortcut = static_cast<QShortcutEvent *>(event);
        const QChar letter = accessLetter(shortcut->key());
        if (letter.isNull())
            return false;
        // The active window is where the user types; the watched widget's window stands in when
        // the application has none.
        QWidget *window = QApplication::activeWindow();
        if (!window && watched->isWidgetType())
            window = static_cast<QWidget *>(watched)->window();
        const QList<AccessKeyOwner> owners = accessKeyOwners(window, letter);
        if (owners.isEmpty())
            return false;
        const auto isOwner = [watched](const AccessKeyOwner &owner) { return owner.widget == watched; };
        // Qt is left alone when the shortcut is unambiguous and goes to the front command, or to
        // something that is not among the owners, such as an action with its own Alt shortcut. An
        // ambiguous shortcut, or one sent to an owner further back, goes to the front command
        // instead.
        if (!shortcut->isAmbiguous() && (isOwner(owners.first()) || std::none_of(owners.begin(), owners.end(), isOwner)))
            return false;   // Qt's own dispatch already reaches the command in front
        runAccessKey(owners.first());
        return true;
    }
};

} // namespace

void installAccessKeys()
{
    // The rule is a child of the application and goes with it, which clears this pointer: a later
    // application in the same process gets a rule of its own.
    static QPointer<AccessKeyRule> rule;
    // The start-up hook runs for a QCoreApplication without widgets too, where there is nothing to
    // filter.
    if (rule || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    rule = new AccessKeyRule(qApp);
    qApp->installEventFilter(rule);
}

// Every application of the program, the tests' included, has the rule.
Q_COREAPP_STARTUP_FUNCTION(installAccessKeys)

KeyFilter::KeyFilter(QWidget *target, Scope scope)
    : QObject(target), m_target(target), m_scope(scope)
{
    if (!target)
        return;
    // A filter on the window object would see a key only after the focused widget had ignored it.
    // On the application it sees the key first, and eventFilter() sorts out the keys of other
    // windows.
    if (scope == Scope::Window)
        qApp->installEventFilter(this);   // removed with this object
    else
        target->installEventFilter(this);
}

void KeyFilter::resend(QWidget *receiver, QKeyEvent *event)
{
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   event->count());
    // Raised just around the sending. It belongs to this object, so other filters on the same
    // field still see the copy and can work on it.
    m_resending = true;
    sendOwnKey(receiver, copy);
    m_resending = false;
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || m_resending || !m_target || !watched->isWidgetType())
        return false;
    auto *receiver = static_cast<QWidget *>(watched);
    if (m_scope == Scope::Window) {
        // Only the first receiver (the focus widget): a key the widget
        // ignores travels up to its parents and must not be seen twice.
        if (receiver != m_target && !m_target->isAncestorOf(receiver))
            return false;
        // A key typed in a line edit and ignored there comes by again for its group box and then
        // the window. Both are ancestors of the focused line edit, so they are passed over here.
        if (QWidget *focus = QApplication::focusWidget(); focus && focus != receiver && receiver->isAncestorOf(focus)
            && m_target->isAncestorOf(focus))
            return false;
    } else if (receiver != m_target) {
        return false;
    }
    return filterKey(receiver, static_cast<QKeyEvent *>(event));
}

bool KeyAction::filterKey(QWidget *, QKeyEvent *event)
{
    // Compares the key code alone, so a key given here also runs the action with Shift or Ctrl
    // held.
    if (!m_keys.contains(event->key()))
        return false;
    m_action();
    return true;
}

// --- Enter as Tab -------------------------------------------------------------

namespace {

bool usesEnterItself(QWidget *w)
{
    if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
        || qobject_cast<QAbstractItemView *>(w))
        return true;
    // An open cell editor is a child of the viewport and the viewport a child of the view, so the
    // view is two steps up. Enter has to reach the editor to finish the edit.
    if (w->parentWidget() && qobject_cast<QAbstractItemView *>(w->parentWidget()->parentWidget()))
        return true;   // an item view's editor or viewport
    // With its list closed, a combo box lets Enter move on like any other field.
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->view() && combo->view()->isVisible();
    return false;
}

bool isEnter(const QKeyEvent *e)
{
    // Key_Enter is the keypad's key. Its KeypadModifier is not among the modifiers refused here,
    // so it counts as well.
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
           && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
}

} // namespace

bool EnterAsTab::filterKey(QWidget *receiver, QKeyEvent *event)
{
    if (!isEnter(event))
        return false;
    // At widget scope this is not asked: a filter attached to one widget turns its Enter into Tab
    // even if that widget is a button or a list.
    if (scope() == Scope::Window && usesEnterItself(receiver))
        return false;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    // Needs no resend(): if this filter sees the Tab, isEnter() is false for it and it passes.
    sendOwnKey(receiver, tab);
    return true;
}

// --- apostrophe ---------------------------------------------------------------

bool DropApostrophe::filterKey(QWidget *, QKeyEvent *event)
{
    // Goes by the character produced, not the key code, so it holds on any keyboard layout.
    return event->text() == QLatin1String("'");
}

// --- upper case -----------------------------------------------------------------

bool UpperCaseFilter::filterKey(QWidget *receiver, QKeyEvent *event)
{
    const QString text = event->text();
    const QString upper = text.toUpper();
    // Has to come before the next test, which would let a key with Alt through to the box.
    if (isAltCharacter(event))
        return true;
    // Text that is already upper case or has no case, such as a digit, goes on untouched, and so
    // do shortcuts.
    if (text.isEmpty() || upper == text || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // Just the text changes; key code and modifiers stay as typed.
    QKeyEvent changed(event->type(), event->key(), event->modifiers(), upper, event->isAutoRepeat(),
                      event->count());
    resend(receiver, &changed);
    return true;
}

// --- numeric ----------------------------------------------------------------------

bool NumericFilter::accepts(QChar ch, const QString &text, int cursor, int selectionStart, int selectionLength,
                            NumericOptions options)
{
    if (ch.unicode() < 32 || ch.unicode() == 127)
        return true;   // Backspace, Enter, Tab, Ctrl+C/V/X ...
    // isDigit() is also true for the digits of other scripts; the limit of 128 leaves 0 to 9.
    if (ch.isDigit() && ch.unicode() < 128)
        return true;
    // The text as it will be once the selection is replaced.
    QString rest = text;
    int at = cursor;
    // Typing replaces the selection, so a point or minus inside it no longer counts. In "1.5" with
    // ".5" selected (start 1, length 2) the rest is "1", and a new point fits.
    if (selectionLength > 0 && selectionStart >= 0) {
        rest.remove(selectionStart, selectionLength);
        at = selectionStart;
    }
    if (ch == QLatin1Char('.'))
        return options.allowDecimal && !rest.contains(QLatin1Char('.'));
    // The position is the one after the selection is removed: with all of "-5" selected it is 0
    // and the rest is empty, so a minus is taken; at the end of "12" it is 2 and the minus is
    // refused.
    if (ch == QLatin1Char('-'))
        return options.allowMinus && at == 0 && !rest.contains(QLatin1Char('-'));
    return false;
}

bool NumericFilter::filterKey(QWidget *receiver, QKeyEvent *event)
{
    const QString text = event->text();
    if (isAltCharacter(event))
        return true;
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;   // navigation, function keys and shortcuts
    QLineEdit *edit = qobject_cast<QLineEdit *>(receiver);
    // A spin box holds the focus itself and its line edit is a child, so the text and cursor have
    // to be read from that child.
    if (!edit && qobject_cast<QAbstractSpinBox *>(receiver))
        edit = receiver->findChild<QLineEdit *>();
    QString current;
    int cursor = 0;
    int selStart = -1;
    int selLength = 0;
    if (edit) {
        current = edit->text();
        cursor = edit->cursorPosition();
        selStart = edit->selectionStart();
        selLength = int(edit->selectedText().size());
    }
    // A key can carry several characters; one refused character drops the whole key, as it cannot
    // be passed on in part.
    for (const QChar ch : text) {
        if (!accepts(ch, current, cursor, selStart, selLength, m_options))
            return true;
    }
    return false;
}

} // namespace ui
