#include "platform/ui/OpenDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QShortcutEvent>
#include <QThread>
#include <QWidget>

namespace ui {

namespace {

// Whether `outer` is `inner` or holds it: its window, the window that
// window belongs to (a dialog's owner), and so on to the main window.
bool holds(const QWidget *outer, const QWidget *inner)
{
    for (const QWidget *w = inner; w; w = w->parentWidget()) {
        if (w == outer)
            return true;
    }
    return false;
}

// The depth of event loops running now: a dialog's exec() runs one level
// deeper than the handler that opened it.
int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

// One modal dialog, from its showing until the exec() that showed it has
// returned to the handler that called it.
struct OpenDialog {
    QPointer<QWidget> dialog;
    QPointer<QWidget> openedFrom;   // where the keyboard was when it opened
    int level = 0;                  // the event loops of the handler that opened it
    bool up = true;                 // shown (not yet hidden)
};

// A button's command key clicks at once. A filter of each button's own:
// the program's rule for access keys (KeyFilters.cpp) has decided by then
// which command a shared letter goes to.
class CommandKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        if (!button || shortcut->isAmbiguous() || shortcut->key() != button->shortcut())
            return false;   // Qt's own handling: a shared key moves the focus only
        clickAtOnce(button);
        return true;
    }
};

class OpenDialogRule : public QObject {
public:
    using QObject::QObject;

    static OpenDialogRule *instance()
    {
        static QPointer<OpenDialogRule> rule;
        if (!rule && qobject_cast<QApplication *>(QCoreApplication::instance())) {
            rule = new OpenDialogRule(qApp);
            qApp->installEventFilter(rule);
        }
        return rule;
    }

    bool keeps(const QWidget *window)
    {
        forgetReturned();
        for (const OpenDialog &open : std::as_const(m_open)) {
            // The dialog itself closes as always.
            if (open.dialog == window)
                continue;
            if ((open.dialog && holds(window, open.dialog)) || (open.openedFrom && holds(window, open.openedFrom)))
                return true;
        }
        return false;
    }

    bool covers(const QWidget *widget)
    {
        forgetReturned();
        if (m_open.isEmpty())
            return false;
        for (auto it = m_open.crbegin(); it != m_open.crend(); ++it) {
            if (it->up && it->dialog)
                return !holds(it->dialog, widget);
        }
        return true;   // a dialog's exec() is returning: its handler goes on first
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
            if (watched->isWidgetType() && !event->spontaneous()) {
                auto *window = static_cast<QWidget *>(watched);
                if (window->isWindow() && window->isModal())
                    event->type() == QEvent::Show ? opened(window) : hidden(window);
            }
            break;
        case QEvent::Close:
            if (!m_open.isEmpty() && watched->isWidgetType() && keeps(static_cast<QWidget *>(watched))) {
                event->ignore();
                return true;
            }
            break;
        case QEvent::Timer:
            // Qt's animated click ticks again and again until it fires.
            if (!m_open.isEmpty() && watched->isWidgetType() && qobject_cast<QAbstractButton *>(watched)
                && covers(static_cast<QWidget *>(watched)))
                return true;
            break;
        case QEvent::Polish:
            if (qobject_cast<QAbstractButton *>(watched))
                watched->installEventFilter(&m_commandKeys);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void opened(QWidget *dialog)
    {
        forgetReturned();
        for (const OpenDialog &open : std::as_const(m_open)) {
            if (open.dialog == dialog && open.up)
                return;
        }
        OpenDialog open;
        open.dialog = dialog;
        open.level = loopLevel();
        // Shown before it takes the keyboard: the focus is still where the
        // nurse worked when the dialog opened. Not a box of a dialog that
        // has closed meanwhile (the focus may stay there a moment): that
        // dialog would be kept from closing the next time it is used.
        QWidget *from = QApplication::focusWidget();
        if (!from || !from->isVisible())
            from = QApplication::activeWindow();
        if (from && from->isVisible() && !holds(dialog, from))
            open.openedFrom = from;
        m_open.append(open);
    }

    void hidden(QWidget *dialog)
    {
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
            if (it->dialog == dialog && it->up) {
                it->up = false;
                break;
            }
        }
        forgetReturned();
    }

    // A dialog hidden (or gone) whose exec() has returned: back at the
    // level of the handler that opened it, or above.
    void forgetReturned()
    {
        const int level = loopLevel();
        m_open.removeIf([level](const OpenDialog &open) { return (!open.up || !open.dialog) && level <= open.level; });
    }

    QList<OpenDialog> m_open;
    CommandKeys m_commandKeys;
};

} // namespace

void keepWindowsUnderOpenDialogs()
{
    OpenDialogRule::instance();
}

Q_COREAPP_STARTUP_FUNCTION(keepWindowsUnderOpenDialogs)

bool keptByOpenDialog(const QWidget *window)
{
    OpenDialogRule *rule = OpenDialogRule::instance();
    return rule && window && rule->keeps(window);
}

bool coveredByOpenDialog(const QWidget *widget)
{
    OpenDialogRule *rule = OpenDialogRule::instance();
    return rule && widget && rule->covers(widget);
}

void clickAtOnce(QAbstractButton *button)
{
    if (!button || !button->isEnabled() || button->isDown())
        return;
    // As Qt's animated click: a tick box or option takes the keyboard.
    if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
        button->setFocus(Qt::ShortcutFocusReason);
    button->click();
}

} // namespace ui
