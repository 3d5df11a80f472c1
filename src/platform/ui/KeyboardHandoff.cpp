#include "platform/ui/KeyboardHandoff.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

#ifdef DR_X11_FOCUS
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace ui {

namespace {

// How long keys meant for a closed dialog are still carried over.
constexpr qint64 CarryOverMs = 5000;

struct ClosedDialog {
    QPointer<QWidget> dialog;
    WId nativeId = 0;           // its X11 window, which may be destroyed meanwhile
    QPointer<QWidget> backTo;   // the window it was opened from
    QElapsedTimer since;
};

// A key that reached a closed dialog, delivered once the program is idle again.
class CarriedKey : public QEvent {
public:
    static QEvent::Type kind()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    CarriedKey(const QKeyEvent &key, QWidget *backTo)
        : QEvent(kind()), type(key.type()), key(key.key()), modifiers(key.modifiers()), text(key.text()),
          autoRepeat(key.isAutoRepeat()), count(ushort(key.count())), backTo(backTo)
    {
    }
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool autoRepeat;
    ushort count;
    QPointer<QWidget> backTo;
};

// Watches the program's input: the time of the last key or click (the
// server time a focus request must carry), and the keys that reach a
// closed dialog, at the X11 level (its window gone) and at the widget
// level (the dialog hidden but alive).
class KeyCarrier : public QObject, public QAbstractNativeEventFilter {
public:
    using QObject::QObject;

    static KeyCarrier &instance()
    {
        static QPointer<KeyCarrier> carrier;
        if (!carrier) {
            carrier = new KeyCarrier(qApp);
            qApp->installEventFilter(carrier);
            qApp->installNativeEventFilter(carrier);
        }
        return *carrier;
    }

    void remember(QWidget *dialog, QWidget *backTo)
    {
        forgetOld();
        ClosedDialog closed{dialog, dialog->internalWinId(), backTo, {}};
        closed.since.start();
        m_closed.append(closed);
    }

    quint32 lastInputTime() const { return m_lastInputTime; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
#ifdef DR_X11_FOCUS
        if (m_closed.isEmpty() || eventType != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        const uint8_t kind = event->response_type & ~0x80;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return false;
        // Typed before the dialog's window went: the program no longer knows
        // that window and would drop the key. It goes to the window the
        // dialog was opened from.
        auto *key = reinterpret_cast<xcb_key_press_event_t *>(message);
        if (QWidget *backTo = backToFor(key->event)) {
            key->event = xcb_window_t(backTo->internalWinId());
            key->child = XCB_NONE;
        }
#else
        Q_UNUSED(eventType);
        Q_UNUSED(message);
#endif
        return false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == CarriedKey::kind() && watched == this) {
            deliver(*static_cast<CarriedKey *>(event));
            return true;
        }
        if (!event->spontaneous() || !event->isInputEvent())
            return false;
        if (const quint64 time = static_cast<QInputEvent *>(event)->timestamp())
            m_lastInputTime = quint32(time);
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType() || m_closed.isEmpty())
            return false;
        // The dialog has closed but the key still came to it: it goes on.
        QWidget *window = static_cast<QWidget *>(watched)->window();
        if (window->isVisible())
            return false;
        for (const ClosedDialog &closed : std::as_const(m_closed)) {
            if (closed.dialog == window && closed.backTo && closed.since.elapsed() < CarryOverMs) {
                QCoreApplication::postEvent(this, new CarriedKey(*static_cast<QKeyEvent *>(event), closed.backTo));
                return true;
            }
        }
        return false;
    }

private:
    QWidget *backToFor(WId window)
    {
        for (const ClosedDialog &closed : std::as_const(m_closed)) {
            if (closed.nativeId != window || closed.since.elapsed() >= CarryOverMs)
                continue;
            if (closed.dialog && closed.dialog->isVisible())
                return nullptr;   // shown again: its keys are its own
            QWidget *backTo = closed.backTo ? closed.backTo->window() : nullptr;
            return backTo && backTo->isVisible() && backTo->internalWinId() ? backTo : nullptr;
        }
        return nullptr;
    }

    // To whoever has the keyboard now: the cell editor the closing moved on
    // to, or a question the closing raised.
    static void deliver(const CarriedKey &carried)
    {
        QWidget *target = QApplication::focusWidget();
        if (!target && carried.backTo) {
            QWidget *window = carried.backTo->window();
            target = window->focusWidget() ? window->focusWidget() : window;
        }
        if (!target)
            return;
        QKeyEvent key(carried.type, carried.key, carried.modifiers, carried.text, carried.autoRepeat, carried.count);
        QCoreApplication::sendEvent(target, &key);
    }

    void forgetOld()
    {
        m_closed.removeIf([](const ClosedDialog &c) { return c.since.elapsed() >= CarryOverMs; });
    }

    QList<ClosedDialog> m_closed;
    quint32 m_lastInputTime = 0;
};

// Sets the X11 input focus on `window` now. A client that holds the focus may
// hand it to another of its windows itself; the window manager follows.
void focusX11Window(QWidget *window)
{
#ifdef DR_X11_FOCUS
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    const WId id = window->internalWinId();
    if (!x11 || !x11->connection() || !id)
        return;
    const quint32 time = KeyCarrier::instance().lastInputTime();
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, xcb_window_t(id), time ? time : XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
#else
    Q_UNUSED(window);
#endif
}

} // namespace

void watchKeyboardHandoff()
{
    if (qApp)
        KeyCarrier::instance();
}

void giveKeyboardTo(QWidget *window)
{
    if (!window)
        return;
    window = window->window();
    if (!window->isVisible() || window->isMinimized())
        return;
    focusX11Window(window);
    window->activateWindow();
}

void forwardKeysAfterClose(QWidget *dialog, QWidget *window)
{
    if (dialog && window)
        KeyCarrier::instance().remember(dialog, window);
}

} // namespace ui
