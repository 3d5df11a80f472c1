#include "platform/ui/KeyboardHandoff.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <optional>
#include <utility>

#ifdef DR_X11_FOCUS
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

// Qt's own first step of a key press (its test library sends keys so): the
// shortcut override, then the shortcuts. True when a shortcut took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString &text, bool autorep, ushort count);

namespace ui {

namespace {

// How long keys meant for a closed dialog are still carried over.
constexpr qint64 CarryOverMs = 5000;
// Keys typed less than this apart are one burst of typing.
constexpr qint64 BurstGapMs = 400;
// A key typed on the display less than this after a box came in sight was
// not typed in answer to it.
constexpr qint32 InSightMs = 400;
// How long a box waits to learn from the display when it came in sight.
constexpr qint64 SightWaitMs = 3000;

// A key event as typed, to be sent again later.
struct TypedKey {
    QEvent::Type type = QEvent::KeyPress;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode = 0;
    quint32 virtualKey = 0;
    quint32 nativeModifiers = 0;
    QString text;
    bool autoRepeat = false;
    ushort count = 1;
    quint64 timestamp = 0;

    static TypedKey of(const QKeyEvent &e)
    {
        return {e.type(), e.key(), e.modifiers(), e.nativeScanCode(), e.nativeVirtualKey(), e.nativeModifiers(),
                e.text(), e.isAutoRepeat(), ushort(e.count()), e.timestamp()};
    }
    std::unique_ptr<QKeyEvent> event() const
    {
        auto e = std::make_unique<QKeyEvent>(type, key, modifiers, scanCode, virtualKey, nativeModifiers, text,
                                             autoRepeat, count);
        e->setTimestamp(timestamp);
        return e;
    }
};

class OwnEvent : public QEvent {
public:
    enum Kind { Carried, Replay, Feed };
    static QEvent::Type type(Kind kind)
    {
        static const QEvent::Type types[] = {QEvent::Type(QEvent::registerEventType()),
                                             QEvent::Type(QEvent::registerEventType()),
                                             QEvent::Type(QEvent::registerEventType())};
        return types[kind];
    }
    explicit OwnEvent(Kind kind) : QEvent(type(kind)) {}
};

// A key that reached a closed dialog, delivered once the program is idle again.
class CarriedKey : public OwnEvent {
public:
    CarriedKey(const QKeyEvent &key, QWidget *backTo) : OwnEvent(Carried), key(TypedKey::of(key)), backTo(backTo) {}
    TypedKey key;
    QPointer<QWidget> backTo;
};

struct ClosedDialog {
    QPointer<QWidget> dialog;
    WId nativeId = 0;           // its X11 window, which may be destroyed meanwhile
    QPointer<QWidget> backTo;   // the window it was opened from
    QElapsedTimer since;
};

// A box that takes keys only once the nurse can have read it.
struct HeldBox {
    int id = 0;
    QPointer<QWidget> box;
    QPointer<QWidget> typedFor;   // the widget that had the keyboard when it opened
    QPointer<QWidget> typedIn;    // and its window
    QElapsedTimer opened;
    bool sightAsked = false;      // the display was asked for the time it came in sight
    std::optional<quint32> inSightAt;   // that time, on the display's clock
    QElapsedTimer sightKnown;
    QElapsedTimer lastHeld;       // since it held a key last
};

struct HeldKey {
    TypedKey key;
    QPointer<QWidget> target;
    QPointer<QWidget> window;
};

bool isKey(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

#ifdef DR_X11_FOCUS
xcb_connection_t *x11Connection()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Marks the copies of keys the program sends itself through the display
// (a bit of the key state no modifier uses).
constexpr quint16 CopyMark = 0x8000;
// How long a key let through may take to reach the program before the
// next one goes (a key an input method swallows never arrives).
constexpr qint64 GateMs = 300;
// How long keys wait for the dialog in front to get the keyboard.
constexpr qint64 BlockedWaitMs = 3000;
#endif

// Whether `window` is covered by the modal window `modal` (Qt delivers no
// keys to it): it is neither the modal window nor one of its own.
bool coveredBy(QWindow *window, QWindow *modal)
{
    for (QWindow *w = window; w; w = w->transientParent() ? w->transientParent() : w->parent()) {
        if (w == modal)
            return false;
    }
    return true;
}

// Watches the program's input: the time of the last key or click (the
// server time a focus request must carry), the keys that reach a closed
// dialog, at the X11 level (its window gone) and at the widget level (the
// dialog hidden but alive), the keys typed ahead of a box, and on X11 the
// order in which keys reach the windows.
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

    // --- boxes that hold typed-ahead keys ---------------------------------------------

    int openBox(QWidget *box)
    {
        // First among the program's filters: a key held here reaches no one.
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
        HeldBox held;
        held.id = ++m_lastBoxId;
        held.box = box;
        held.typedFor = typingTarget(box);
        held.typedIn = held.typedFor ? held.typedFor->window() : nullptr;
        held.opened.start();
        m_boxes.append(held);
        // Keys already queued were typed before the box: held now, before it shows.
        m_draining = true;
        QCoreApplication::sendPostedEvents(this, OwnEvent::type(OwnEvent::Carried));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::KeyPress);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::KeyRelease);
        m_draining = false;
        return held.id;
    }

    void closeBox(int id)
    {
        m_boxes.removeIf([id](const HeldBox &b) { return b.id == id; });
        if (!m_held.isEmpty())
            postReplay();
    }

    bool takesKeys(const QWidget *widget) const
    {
        const HeldBox *box = boxOf(widget);
        if (!box)
            return true;
        if (box != &m_boxes.last() || burstGoingOn(*box))
            return false;
        if (!onX11())
            return true;
        return box->opened.elapsed() >= SightWaitMs || (box->inSightAt && box->sightKnown.elapsed() >= InSightMs);
    }

    int heldCount() const { return int(m_held.size()); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
#ifdef DR_X11_FOCUS
        if (eventType != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        switch (event->response_type & ~0x80) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
            return nativeKey(reinterpret_cast<xcb_key_press_event_t *>(event), (event->response_type & 0x80) != 0);
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
            m_serverTime = reinterpret_cast<xcb_button_press_event_t *>(event)->time;
            break;
        case XCB_PROPERTY_NOTIFY:
            nativeProperty(reinterpret_cast<xcb_property_notify_event_t *>(event));
            break;
        case XCB_FOCUS_IN: {
            auto *focus = reinterpret_cast<xcb_focus_in_event_t *>(event);
            if (focus->detail != XCB_NOTIFY_DETAIL_POINTER) {
                m_xFocus = focus->event;
                if (!m_waiting.isEmpty())
                    scheduleFeed();
            }
            break;
        }
        case XCB_FOCUS_OUT: {
            auto *focus = reinterpret_cast<xcb_focus_out_event_t *>(event);
            if (focus->detail != XCB_NOTIFY_DETAIL_POINTER && focus->detail != XCB_NOTIFY_DETAIL_INFERIOR
                && m_xFocus == focus->event)
                m_xFocus = 0;
            break;
        }
        default:
            break;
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
        if (watched == this) {
            if (type == OwnEvent::type(OwnEvent::Carried)) {
                deliver(*static_cast<CarriedKey *>(event));
                return true;
            }
            if (type == OwnEvent::type(OwnEvent::Replay)) {
                m_replayPosted = false;
                replay();
                return true;
            }
            if (type == OwnEvent::type(OwnEvent::Feed)) {
                m_feedPosted = false;
                feed();
                return true;
            }
            return false;
        }
        if (type == QEvent::Expose) {
            if (auto *window = qobject_cast<QWindow *>(watched); window && window->isExposed())
                exposed(window);
            return false;
        }
        if (event->spontaneous() && event->isInputEvent()) {
            if (const quint64 time = static_cast<QInputEvent *>(event)->timestamp())
                m_lastInputTime = quint32(time);
        }
        if (!isKey(type))
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key == m_replayEvent)
            return false;
        if (type == QEvent::ShortcutOverride && watched == m_replayOverrideTo)
            return false;
        if (event->spontaneous())
            arrived(*key);
        if (!watched->isWidgetType())
            return false;
        auto *receiver = static_cast<QWidget *>(watched);
        // The dialog has closed but the key still came to it: it goes on.
        if (event->spontaneous() && type != QEvent::ShortcutOverride && !m_closed.isEmpty()
            && !receiver->window()->isVisible()) {
            for (const ClosedDialog &closed : std::as_const(m_closed)) {
                if (closed.dialog == receiver->window() && closed.backTo && closed.since.elapsed() < CarryOverMs) {
                    if (holding(*key))
                        hold(*key, nullptr, closed.backTo->window());
                    else
                        QCoreApplication::postEvent(this, new CarriedKey(*key, closed.backTo));
                    return true;
                }
            }
        }
        if (!holding(*key))
            return false;
        if (type == QEvent::ShortcutOverride) {
            // No shortcut acts on it either; its key press comes next and is held.
            event->accept();
            return true;
        }
        if (const HeldBox *box = boxOf(receiver))
            hold(*key, box->typedFor, box->typedIn);
        else
            hold(*key, receiver, receiver->window());
        return true;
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
        const std::unique_ptr<QKeyEvent> key = carried.key.event();
        QCoreApplication::sendEvent(target, key.get());
    }

    void forgetOld()
    {
        m_closed.removeIf([](const ClosedDialog &c) { return c.since.elapsed() >= CarryOverMs; });
    }

    // --- keys typed ahead of a box -------------------------------------------------------

    // The widget the nurse was typing into when `box` opened: the one with
    // the keyboard, or (just after a list closed, before the window beneath
    // has it back) the one the window in front gives it to.
    static QWidget *typingTarget(const QWidget *box)
    {
        const auto outside = [box](QWidget *w) { return w && w->window() != box; };
        if (QWidget *focus = QApplication::focusWidget(); outside(focus))
            return focus;
        for (QWidget *window : {QApplication::activeModalWidget(), QApplication::activeWindow(),
                                box->parentWidget() ? box->parentWidget()->window() : nullptr}) {
            if (outside(window) && window->isVisible())
                return window->focusWidget() ? window->focusWidget() : window;
        }
        return nullptr;
    }

    const HeldBox *boxOf(const QWidget *widget) const
    {
        if (!widget)
            return nullptr;
        const QWidget *window = widget->window();
        for (const HeldBox &box : m_boxes) {
            if (box.box == window)
                return &box;
        }
        return nullptr;
    }

    // Keys come in one burst with the ones the box has held.
    static bool burstGoingOn(const HeldBox &box) { return box.lastHeld.isValid() && box.lastHeld.elapsed() < BurstGapMs; }

    // Whether `key` was typed on the display (an X11 key carries the
    // server's time; a key a test sends, none near it).
    bool typedOnDisplay(const QKeyEvent &key) const
    {
        if (!m_serverTime || !key.timestamp() || !onX11())
            return false;
        const qint32 apart = qint32(quint32(key.timestamp()) - m_serverTime);
        return apart > -60000 && apart < 60000;
    }

    bool holding(const QKeyEvent &key) const
    {
        if (m_draining)
            return true;
        if (m_boxes.isEmpty())
            // Keys typed after a box closed wait behind the ones it held,
            // unless they come of giving those back.
            return !m_held.isEmpty() && m_replayDepth == 0;
        const HeldBox &box = m_boxes.last();
        if (burstGoingOn(box))
            return true;
        if (!typedOnDisplay(key))
            return false;
        if (!box.inSightAt)
            return box.opened.elapsed() < SightWaitMs;
        return qint32(quint32(key.timestamp()) - *box.inSightAt) < InSightMs;
    }

    void hold(const QKeyEvent &key, QWidget *target, QWidget *window)
    {
        m_held.append({TypedKey::of(key), target, window});
        if (!m_boxes.isEmpty())
            m_boxes.last().lastHeld.start();
    }

    void postReplay()
    {
        if (m_replayPosted)
            return;
        m_replayPosted = true;
        QCoreApplication::postEvent(this, new OwnEvent(OwnEvent::Replay));
    }

    // Where a held key goes now: the widget it was typed for, or (gone from
    // sight) the one with the keyboard in its window; a list or dialog the
    // work has put in front of them takes it instead. None when its window
    // has closed.
    static QWidget *replayTarget(const HeldKey &held)
    {
        QWidget *to = held.target && held.target->isVisible() && held.target->isEnabled() ? held.target.data() : nullptr;
        if (!to && held.window && held.window->isVisible())
            to = held.window->focusWidget() ? held.window->focusWidget() : held.window.data();
        if (!to)
            return nullptr;
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != to->window() && !modal->isAncestorOf(to))
            to = modal->focusWidget() ? modal->focusWidget() : modal;
        return to;
    }

    // Gives the held keys back, in order, as if typed now. Before each one
    // the next is posted: if this one opens a list, the list's own event
    // loop gives it the keys that follow.
    void replay()
    {
        while (!m_held.isEmpty() && m_boxes.isEmpty()) {
            const HeldKey held = m_held.takeFirst();
            if (!m_held.isEmpty())
                postReplay();
            if (QWidget *to = replayTarget(held))
                replayKey(held.key, to);
        }
        // A box in front keeps the others; its closing gives them back.
    }

    void replayKey(const TypedKey &k, QWidget *to)
    {
        QPointer<QWidget> receiver(to);
        ++m_replayDepth;
        bool shortcut = false;
        if (k.type == QEvent::KeyPress) {
            m_replayOverrideTo = to;
            shortcut = qt_sendShortcutOverrideEvent(to, ulong(k.timestamp), k.key, k.modifiers, k.text, k.autoRepeat, k.count);
            m_replayOverrideTo = nullptr;
        }
        if (!shortcut && receiver) {
            const std::unique_ptr<QKeyEvent> key = k.event();
            QKeyEvent *outer = std::exchange(m_replayEvent, key.get());
            QCoreApplication::sendEvent(receiver, key.get());
            m_replayEvent = outer;
        }
        --m_replayDepth;
    }

    // A key reached the program: the next one may follow (X11).
    void arrived(const QKeyEvent &key)
    {
#ifdef DR_X11_FOCUS
        if (!m_passed)
            return;
        const bool press = m_passed->type == XCB_KEY_PRESS;
        const bool sameType = press ? key.type() != QEvent::KeyRelease : key.type() == QEvent::KeyRelease;
        if (sameType && quint32(key.timestamp()) == m_passed->time && key.nativeScanCode() == m_passed->detail) {
            m_passed.reset();
            if (!m_waiting.isEmpty())
                scheduleFeed();
        }
#else
        Q_UNUSED(key);
#endif
    }

    // A window came in sight: a box asks the display for the time; a modal
    // dialog gets the keyboard at once.
    void exposed(QWindow *window)
    {
#ifdef DR_X11_FOCUS
        xcb_connection_t *connection = x11Connection();
        if (!connection)
            return;
        for (HeldBox &box : m_boxes) {
            if (!box.sightAsked && box.box && box.box->windowHandle() == window) {
                box.sightAsked = true;
                // Changing a property of its own window brings a notice with the server's time.
                xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window->winId()), sightAtom(),
                                    XCB_ATOM_STRING, 8, 0, nullptr);
                xcb_flush(connection);
            }
        }
        if (window == QGuiApplication::modalWindow() && m_xFocus && QWidget::find(WId(m_xFocus))
            && m_xFocus != xcb_window_t(window->winId())) {
            if (QWidget *dialog = QWidget::find(window->winId()))
                giveFocus(dialog);
        }
#else
        Q_UNUSED(window);
#endif
    }

#ifdef DR_X11_FOCUS
    xcb_atom_t sightAtom()
    {
        if (!m_sightAtom) {
            static const char name[] = "_DR_IN_SIGHT";
            xcb_connection_t *connection = x11Connection();
            xcb_intern_atom_reply_t *reply =
                xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof(name) - 1, name), nullptr);
            if (reply) {
                m_sightAtom = reply->atom;
                free(reply);
            }
        }
        return m_sightAtom;
    }

    void nativeProperty(const xcb_property_notify_event_t *notice)
    {
        m_serverTime = notice->time;
        if (!m_sightAtom || notice->atom != m_sightAtom)
            return;
        for (HeldBox &box : m_boxes) {
            if (box.box && box.box->internalWinId() == WId(notice->window) && !box.inSightAt) {
                box.inSightAt = notice->time;
                box.sightKnown.start();
            }
        }
    }

    // The window Qt gives a key to: the one with the input focus, else the
    // one the key names.
    QWindow *keyWindow(xcb_window_t named) const
    {
        QWidget *widget = m_xFocus ? QWidget::find(WId(m_xFocus)) : nullptr;
        if (!widget)
            widget = QWidget::find(WId(named));
        return widget ? widget->window()->windowHandle() : nullptr;
    }

    bool covered(xcb_window_t named) const
    {
        QWindow *modal = QGuiApplication::modalWindow();
        QWindow *window = keyWindow(named);
        return modal && window && modal->isVisible() && coveredBy(window, modal);
    }

    // Keys reach the program one at a time: each once the one before has
    // been handled, and only to a window that takes keys. Qt reads all the
    // keys at hand before it hands the first on; if that one opens a dialog
    // (a list), the others would go to the window beneath, which no longer
    // takes keys, and be lost. A key that must wait is sent again through
    // the display once its turn comes (as the window in front has it then).
    bool nativeKey(xcb_key_press_event_t *key, bool sent)
    {
        m_serverTime = key->time;
        const bool ourCopy = sent && (key->state & CopyMark);
        if (ourCopy) {
            key->state &= quint16(~CopyMark);
            m_copyOut = false;
        }
        // Typed before a dialog's window went: the program no longer knows
        // that window and would drop the key. It goes to the window the
        // dialog was opened from, or to the one in front.
        QWidget *to = backToFor(key->event);
        if (!to && !QWidget::find(WId(key->event)))
            to = frontWindow();
        if (to) {
            key->event = xcb_window_t(to->internalWinId());
            key->child = XCB_NONE;
        }
        if (!ourCopy && (!m_waiting.isEmpty() || m_copyOut)) {
            m_waiting.append(*key);   // behind the keys typed before it
            scheduleFeed();
            return true;
        }
        if (!gateOpen() || covered(key->event)) {
            if (ourCopy)
                m_waiting.prepend(*key);
            else
                m_waiting.append(*key);
            scheduleFeed();
            return true;
        }
        m_passed = Passed{quint8(key->response_type & ~0x80), key->detail, key->time};
        m_passedAt.start();
        return false;
    }

    // The window in front: a modal dialog, else the active window.
    static QWidget *frontWindow()
    {
        for (QWidget *window : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
            if (window && window->isVisible() && window->internalWinId())
                return window;
        }
        return nullptr;
    }

    bool gateOpen() const { return !m_passed || m_passedAt.elapsed() >= GateMs; }

    void scheduleFeed()
    {
        if (m_feedPosted)
            return;
        m_feedPosted = true;
        QCoreApplication::postEvent(this, new OwnEvent(OwnEvent::Feed));
    }

    void retryFeedSoon()
    {
        if (!m_retry) {
            m_retry = new QTimer(this);
            m_retry->setSingleShot(true);
            m_retry->setInterval(30);
            connect(m_retry, &QTimer::timeout, this, [this] { scheduleFeed(); });
        }
        if (!m_retry->isActive())
            m_retry->start();
    }

    // Gives a dialog the keyboard, not again and again while it waits for it.
    void giveFocus(QWidget *window)
    {
        const WId id = window->internalWinId();
        if (!id || (id == m_lastFocusGiven && m_focusGivenAt.elapsed() < 500))
            return;
        m_lastFocusGiven = id;
        m_focusGivenAt.start();
        giveKeyboardTo(window);
    }

    // Sends the first waiting key again, when its turn has come.
    void feed()
    {
        xcb_connection_t *connection = x11Connection();
        if (m_waiting.isEmpty() || !connection)
            return;
        if (m_copyOut) {
            if (m_copyAt.elapsed() < GateMs)
                return;   // on its way back
            m_copyOut = false;   // lost on the way: the others go on
        }
        if (!gateOpen()) {
            retryFeedSoon();
            return;
        }
        xcb_key_press_event_t copy = m_waiting.first();
        if (covered(copy.event)) {
            // The dialog in front has not the keyboard yet: it gets it, and the keys wait for it.
            if (!m_blockedSince.isValid())
                m_blockedSince.start();
            if (m_blockedSince.elapsed() < BlockedWaitMs) {
                if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->windowHandle()
                                                                       && modal->windowHandle()->isExposed())
                    giveFocus(modal);
                retryFeedSoon();
            } else {
                // It never got it: the keys go, as Qt lets go keys for a covered window.
                m_waiting.clear();
                m_blockedSince.invalidate();
            }
            return;
        }
        m_blockedSince.invalidate();
        m_waiting.removeFirst();
        // To a window the program still has (a list may have gone meanwhile).
        if (!QWidget::find(WId(copy.event))) {
            QWidget *front = m_xFocus ? QWidget::find(WId(m_xFocus)) : nullptr;
            if (!front)
                front = frontWindow();
            if (!front) {
                scheduleFeed();
                return;   // no window of the program takes keys
            }
            copy.event = xcb_window_t(front->internalWinId());
        }
        copy.child = XCB_NONE;
        copy.state |= CopyMark;
        xcb_send_event(connection, 0, copy.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&copy));
        xcb_flush(connection);
        m_copyOut = true;
        m_copyAt.start();
    }

    struct Passed {
        quint8 type;
        xcb_keycode_t detail;
        xcb_timestamp_t time;
    };
    QList<xcb_key_press_event_t> m_waiting;   // keys not yet let through, in the order typed
    std::optional<Passed> m_passed;           // the key let through last, until it arrives
    QElapsedTimer m_passedAt;
    bool m_copyOut = false;                   // the first waiting key is on its way through the display
    QElapsedTimer m_copyAt;
    QElapsedTimer m_blockedSince;
    QTimer *m_retry = nullptr;
    xcb_window_t m_xFocus = 0;
    WId m_lastFocusGiven = 0;
    QElapsedTimer m_focusGivenAt;
    xcb_atom_t m_sightAtom = 0;
#else
    void feed() {}
#endif

    QList<ClosedDialog> m_closed;
    quint32 m_lastInputTime = 0;
    quint32 m_serverTime = 0;      // the display's clock, as its last event said

    QList<HeldBox> m_boxes;         // the boxes open now, the front one last
    int m_lastBoxId = 0;
    QList<HeldKey> m_held;          // in the order typed
    bool m_draining = false;
    bool m_replayPosted = false;
    bool m_feedPosted = false;
    int m_replayDepth = 0;
    QKeyEvent *m_replayEvent = nullptr;
    QObject *m_replayOverrideTo = nullptr;
};

// Sets the X11 input focus on `window` now. A client that holds the focus may
// hand it to another of its windows itself; the window manager follows.
void focusX11Window(QWidget *window)
{
#ifdef DR_X11_FOCUS
    xcb_connection_t *connection = x11Connection();
    const WId id = window->internalWinId();
    if (!connection || !id)
        return;
    const quint32 time = KeyCarrier::instance().lastInputTime();
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(id), time ? time : XCB_CURRENT_TIME);
    xcb_flush(connection);
#else
    Q_UNUSED(window);
#endif
}

// Qt learns which window has the keyboard from the display's focus notices,
// and ignores one for a window a dialog still covers (the window beneath
// a dialog that is closing): the display then gives it the keys while Qt
// still thinks the closed dialog has them. Once the dialog has gone, a
// window that holds the display's focus without Qt knowing is told so again.
void settleFocus(const QPointer<QWidget> &window)
{
#ifdef DR_X11_FOCUS
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window || !window->isVisible() || !window->windowHandle()
        || QGuiApplication::focusWindow() == window->windowHandle() || QApplication::activePopupWidget())
        return;
    if (QWindow *modal = QGuiApplication::modalWindow(); modal && coveredBy(window->windowHandle(), modal))
        return;
    const xcb_window_t id = xcb_window_t(window->internalWinId());
    xcb_get_input_focus_reply_t *focus = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const bool held = focus && focus->focus == id;
    free(focus);
    if (!held)
        return;
    xcb_focus_in_event_t notice{};
    notice.response_type = XCB_FOCUS_IN;
    notice.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    notice.event = id;
    notice.mode = XCB_NOTIFY_MODE_NORMAL;
    xcb_send_event(connection, 0, id, XCB_EVENT_MASK_FOCUS_CHANGE, reinterpret_cast<const char *>(&notice));
    xcb_flush(connection);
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
    if (onX11()) {
        const QPointer<QWidget> given(window);
        for (int ms : {0, 200})
            QTimer::singleShot(ms, window, [given] { settleFocus(given); });
    }
}

void forwardKeysAfterClose(QWidget *dialog, QWidget *window)
{
    if (dialog && window)
        KeyCarrier::instance().remember(dialog, window);
}

HoldKeysTypedAhead::HoldKeysTypedAhead(QWidget *box) : m_id(qApp && box ? KeyCarrier::instance().openBox(box) : 0) {}

HoldKeysTypedAhead::~HoldKeysTypedAhead()
{
    if (m_id)
        KeyCarrier::instance().closeBox(m_id);
}

bool takesKeys(const QWidget *box)
{
    return !qApp || KeyCarrier::instance().takesKeys(box);
}

int heldKeyCount()
{
    return qApp ? KeyCarrier::instance().heldCount() : 0;
}

} // namespace ui
