#include "platform/ui/KeyFilters.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

bool isAltCharacter(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers held = event->modifiers();
    const QString text = event->text();
    return (held & Qt::AltModifier) && !(held & Qt::ControlModifier) && !text.isEmpty() && text.at(0).isPrint();
}

KeyFilter::KeyFilter(QWidget *target, Scope scope)
    : QObject(target), m_target(target), m_scope(scope)
{
    if (!target)
        return;
    if (scope == Scope::Window)
        qApp->installEventFilter(this);   // removed with this object
    else
        target->installEventFilter(this);
}

void KeyFilter::resend(QWidget *receiver, QKeyEvent *event)
{
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   event->count());
    m_resending = true;
    QCoreApplication::sendEvent(receiver, &copy);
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
    if (w->parentWidget() && qobject_cast<QAbstractItemView *>(w->parentWidget()->parentWidget()))
        return true;   // an item view's editor or viewport
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->view() && combo->view()->isVisible();
    return false;
}

bool isEnter(const QKeyEvent *e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
           && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
}

} // namespace

bool EnterAsTab::filterKey(QWidget *receiver, QKeyEvent *event)
{
    if (!isEnter(event))
        return false;
    if (scope() == Scope::Window && usesEnterItself(receiver))
        return false;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(receiver, &tab);
    return true;
}

// --- apostrophe ---------------------------------------------------------------

bool DropApostrophe::filterKey(QWidget *, QKeyEvent *event)
{
    return event->text() == QLatin1String("'");
}

// --- upper case -----------------------------------------------------------------

bool UpperCaseFilter::filterKey(QWidget *receiver, QKeyEvent *event)
{
    const QString text = event->text();
    const QString upper = text.toUpper();
    if (isAltCharacter(event))
        return true;
    if (text.isEmpty() || upper == text || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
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
    if (ch.isDigit() && ch.unicode() < 128)
        return true;
    // The text as it will be once the selection is replaced.
    QString rest = text;
    int at = cursor;
    if (selectionLength > 0 && selectionStart >= 0) {
        rest.remove(selectionStart, selectionLength);
        at = selectionStart;
    }
    if (ch == QLatin1Char('.'))
        return options.allowDecimal && !rest.contains(QLatin1Char('.'));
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
    for (const QChar ch : text) {
        if (!accepts(ch, current, cursor, selStart, selLength, m_options))
            return true;
    }
    return false;
}

} // namespace ui
