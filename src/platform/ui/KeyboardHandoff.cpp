#include "platform/ui/KeyboardHandoff.h"

#include "platform/ui/KeyFilters.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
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
// Keys typed less than this apart are one run of typing.
constexpr qint32 RunGapMs = 1000;
// No one answers a box sooner than this after it came in sight.
constexpr qint32 ReadingMs = 400;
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

// The input whose work opened a box: the widget the key went to, or a click.
struct Trigger {
    QPointer<QWidget> widget;
    QRect place;   // where it sat in its window: a grid's cell editor moves from cell to cell
    bool click = false;
    bool known = false;
    int key = 0;   // the key pressed, when not a click
};

// What holds keys: a box the program raised (a question, a refusal, a
// notice), answered by a click or by an answer key that begins a run of
// typing; a window that opened by itself; a list in sight that asks her to
// choose. A run begun once the window or list is in sight is hers.
enum class BoxKind { Answered, Window, Choosing };

// One box's hold: what its closing does with the keys typed ahead of it.
struct HoldRecord {
    KeysTypedAhead after = KeysTypedAhead::GoOnWhereTheWorkWent;
    Trigger trigger;
    QPointer<QWidget> typedIn;   // the window or MDI child she typed in when it opened
    QString before;              // what the note says its keys came before
    BoxKind kind = BoxKind::Answered;
    bool closed = false;
    enum class Decision { Undecided, GoOn, NotUsed } decision = Decision::Undecided;
};

// A box that takes keys only once the nurse can have read it.
struct HeldBox {
    int id = 0;
    QPointer<QWidget> box;
    std::shared_ptr<HoldRecord> record;
    BoxKind kind = BoxKind::Answered;
    QElapsedTimer opened;
    bool sightAsked = false;      // the display was asked for the time it came in sight
    std::optional<quint32> inSightAt;   // that time, on the display's clock
    QElapsedTimer sightKnown;     // since the display told it
};

// The run of typing going on: key presses less than RunGapMs apart, by the
// clock they were typed on (the display's, else the program's).
struct Run {
    bool onDisplay = false;
    quint32 lastAt = 0;           // when its last key was typed
    QElapsedTimer lastArrived;    // when its last key reached the program
    int boxId = 0;                // the box in front when it was judged last (0: none)
    bool held = false;            // its keys are held for that box
    bool answered = false;        // its first key answered that box
};

struct HeldKey {
    TypedKey key;
    // The hold it was typed ahead of; none for a key typed after its box
    // closed, behind the keys it held: it goes where the keyboard is then.
    std::shared_ptr<HoldRecord> record;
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

// The line that tells the nurse what became of keys she typed ahead.
std::function<void(const QString &)> &noteLine()
{
    static std::function<void(const QString &)> show;
    return show;
}

QString &lastNoteText()
{
    static QString text;
    return text;
}

bool &noteShowing()
{
    static bool showing = false;
    return showing;
}

void say(const QString &note)
{
    if (!note.isEmpty())
        lastNoteText() = note;
    noteShowing() = !note.isEmpty();
    if (noteLine())
        noteLine()(note);
}

// The box as the note names it: a message by its first line, a window by
// its caption; a long one up to a word, so that the line stays whole.
QString describe(const QWidget *box)
{
    QString text;
    if (auto *message = qobject_cast<const QMessageBox *>(box))
        text = message->text().section(QLatin1Char('\n'), 0, 0).simplified();
    if (text.isEmpty())
        text = box->windowTitle().simplified();
    if (text.isEmpty())
        return QStringLiteral("the message");
    constexpr int Longest = 48;
    if (text.size() <= Longest)
        return text;
    const int space = text.lastIndexOf(QLatin1Char(' '), Longest - 1);
    return text.left(space > Longest / 2 ? space : Longest - 1).trimmed() + QChar(0x2026);
}

// What the keys held for `box` came before, as the note says it.
QString heldBefore(const QWidget *box, BoxKind kind)
{
    const QString name = describe(box);
    switch (kind) {
    case BoxKind::Window:
        return QStringLiteral("before \"%1\" opened").arg(name);
    case BoxKind::Choosing:
        return QStringLiteral("before your choice in \"%1\"").arg(name);
    case BoxKind::Answered:
        break;
    }
    int answers = 0;
    for (const QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(box) && !button->text().isEmpty())
            ++answers;
    }
    return (answers > 1 ? QStringLiteral("before you answered \"%1\"") : QStringLiteral("before you closed \"%1\""))
        .arg(name);
}

// Tells the nurse that `presses` keys she typed were not used, never what
// they were (a password may be among them).
void tellNotUsed(int presses, const QString &before)
{
    say(QStringLiteral("Not used: %1 typed %2.")
            .arg(presses == 1 ? QStringLiteral("1 key") : QStringLiteral("%1 keys").arg(presses), before));
}

// Tells the nurse that the last `presses` keys she typed went nowhere in
// `window`: in a box that only shows, or where no box took them.
void tellTypedNowhere(int presses, const QWidget *window, bool inDisplayBox)
{
    say(QStringLiteral("Not used: %1 typed %2, in \"%3\".")
            .arg(presses == 1 ? QStringLiteral("1 key") : QStringLiteral("%1 keys").arg(presses),
                 inDisplayBox ? QStringLiteral("in a box that only shows") : QStringLiteral("where nothing takes typing"),
                 describe(window)));
}

const char *const TakesKeysWhileOpening = "takesKeysTypedWhileOpening";
const char *const OpenedByKeysGivenBack = "openedByKeysGivenBack";

// Qt's own dialogs: they take keys as Qt gives them.
bool leftToQt(const QWidget *window)
{
    for (const char *own : {"QFileDialog", "QColorDialog", "QFontDialog", "QInputDialog", "QProgressDialog",
                            "QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog", "QErrorMessage",
                            "QWizard"}) {
        if (window->inherits(own))
            return true;
    }
    return false;
}

// A modal dialog that opens by itself holds the keys typed before it.
bool heldAsWindowThatOpens(const QWidget *dialog)
{
    return !dialog->property(TakesKeysWhileOpening).toBool() && !leftToQt(dialog);
}

// Watches the program's input: the time of the last key or click (the
// server time a focus request must carry), the keys that reach a closed
// dialog, at the X11 level (its window gone) and at the widget level (the
// dialog hidden but alive), the keys typed ahead of a box, and on X11 the
// order in which keys reach the windows.
class KeyCarrier : public QObject, public QAbstractNativeEventFilter {
public:
    using QObject::QObject;

    static QElapsedTimer started()
    {
        QElapsedTimer clock;
        clock.start();
        return clock;
    }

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
    int lastKey() const { return m_lastInput.click ? 0 : m_lastInput.key; }

    // The key just typed went nowhere in `frame`: told, with the keys in a
    // row before it that did too.
    void wentNowhere(const QWidget *frame, bool inDisplayBox)
    {
        if (m_wentNowhere)
            return;
        m_wentNowhere = true;
        if (frame != m_nowhereIn || inDisplayBox != m_nowhereInDisplayBox)
            m_nowhere = 0;   // another place
        m_nowhereIn = frame;
        m_nowhereInDisplayBox = inDisplayBox;
        tellTypedNowhere(++m_nowhere, frame, inDisplayBox);
    }

    // --- boxes that hold typed-ahead keys ---------------------------------------------

    int openBox(QWidget *box, KeysTypedAhead after, BoxKind kind)
    {
        // First among the program's filters: a key held here reaches no one.
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
        auto record = std::make_shared<HoldRecord>();
        record->after = kind == BoxKind::Answered ? after : KeysTypedAhead::NotUsed;
        record->trigger = m_lastInput;
        QWidget *typedFor = typingTarget(box);
        // No window is active yet: the one a list just closed handed the
        // keyboard back to, or where her last key went.
        for (auto closed = m_closed.crbegin(); !typedFor && closed != m_closed.crend(); ++closed) {
            if (closed->backTo && closed->backTo->isVisible() && closed->since.elapsed() < CarryOverMs)
                typedFor = closed->backTo;
        }
        if (!typedFor && m_lastInput.widget && m_lastInput.widget->isVisible())
            typedFor = m_lastInput.widget;
        record->typedIn = frameOf(typedFor);
        record->before = heldBefore(box, kind);
        record->kind = kind;
        HeldBox held;
        held.id = ++m_lastBoxId;
        held.box = box;
        held.record = record;
        held.kind = kind;
        held.opened.start();
        if (kind == BoxKind::Choosing) {
            // In sight already, since the key just handled.
            held.sightAsked = true;
            held.inSightAt = m_lastInputTime - ReadingMs;
            held.sightKnown.start();
        }
        // Keys given back after an earlier box and not yet used were typed
        // ahead of this one too.
        for (HeldKey &key : m_held) {
            if (key.record && key.record->closed && key.record->after == KeysTypedAhead::GoOnWhereTheWorkWent) {
                if (!record->typedIn)
                    record->typedIn = key.record->typedIn;
                key.record = record;
            }
        }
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
        std::shared_ptr<HoldRecord> record;
        for (const HeldBox &box : std::as_const(m_boxes)) {
            if (box.id == id)
                record = box.record;
        }
        m_boxes.removeIf([id](const HeldBox &b) { return b.id == id; });
        if (m_run.boxId == id)
            m_run.boxId = 0;
        if (!record)
            return;
        record->closed = true;
        // What a window or a list held is not used, whatever comes next:
        // she is told now.
        if (record->after == KeysTypedAhead::NotUsed)
            dropHeldBy(record);
        if (!m_held.isEmpty())
            postReplay();
    }

    bool takesKeys(const QWidget *widget) const
    {
        const HeldBox *box = boxOf(widget);
        if (!box)
            return true;
        return box == &m_boxes.last() && inSightNow(*box)
               && (!runGoingOn() || (m_run.boxId == box->id && !m_run.held));
    }

    // A window that opened holds only the run of typing going on when it
    // came: once she can see it and that run has ended its hold ends, and
    // what it held is not used.
    void endSettledWindowHolds()
    {
        if (runGoingOn())
            return;
        QList<int> settledIds;
        for (const HeldBox &box : std::as_const(m_boxes)) {
            if (box.kind == BoxKind::Window && inSightNow(box))
                settledIds << box.id;
        }
        for (const int id : std::as_const(settledIds))
            endWindowHold(id);
    }

    void endWindowHold(int id)
    {
        m_dialogHolds.removeIf([id](const auto &hold) { return hold.value() == id; });
        closeBox(id);
    }

    // --- modal dialogs: windows that open by themselves ---------------------------------

    void dialogShown(QWidget *dialog)
    {
        // A list a key given back opened takes the keys given back after it.
        if (m_replayDepth > 0 && dialog->property(TakesKeysWhileOpening).toBool())
            dialog->setProperty(OpenedByKeysGivenBack, true);
        if (m_dialogHolds.contains(dialog) || boxOf(dialog) || !heldAsWindowThatOpens(dialog))
            return;
        m_dialogHolds.insert(dialog, openBox(dialog, KeysTypedAhead::NotUsed, BoxKind::Window));
    }

    void dialogHidden(QWidget *dialog)
    {
        if (const auto hold = m_dialogHolds.find(dialog); hold != m_dialogHolds.end()) {
            const int id = hold.value();
            m_dialogHolds.erase(hold);
            closeBox(id);
        }
    }

    int heldCount() const { return int(m_held.size()); }

    // Keys the display has sent that the program has not handed on yet.
    bool inFlight() const
    {
#ifdef DR_X11_FOCUS
        return !m_waiting.isEmpty() || m_copyOut || (m_passed && m_passedAt.elapsed() < GateMs);
#else
        return false;
#endif
    }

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
        if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous() && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && widget->isModal() && qobject_cast<QDialog *>(widget)) {
                if (type == QEvent::Show)
                    dialogShown(widget);
                else
                    dialogHidden(widget);
            }
            return false;
        }
        if (event->spontaneous() && event->isInputEvent()) {
            if (const quint64 time = static_cast<QInputEvent *>(event)->timestamp())
                m_lastInputTime = quint32(time);
            if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && watched->isWidgetType()
                && !answersABox(static_cast<QWidget *>(watched)))
                m_lastInput = {static_cast<QWidget *>(watched), {}, true, true};
        }
        if (!isKey(type))
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key == m_replayEvent)
            return false;
        // A key given back asks its shortcut override where Qt asks it, and
        // the widgets it reaches may send keys of their own.
        if (m_replayOverrideTo || (m_replayDepth > 0 && !event->spontaneous()))
            return false;
        if (event->spontaneous())
            arrived(*key);
        if (!watched->isWidgetType())
            return false;
        auto *receiver = static_cast<QWidget *>(watched);
        // A key its first receiver let go on to the widgets around it was
        // let through already: a hold its handling began takes it no more.
        if (key == m_passedEvent && m_passedTo && receiver == m_passedTo->parentWidget()) {
            m_passedTo = receiver;
            if (receiver->isWindow())
                reachedWindow(*key, receiver);
            return false;
        }
        forgetGoneBoxes();
        if (!m_dialogHolds.isEmpty())
            endSettledWindowHolds();
        // Qt's own popups (a completion list, a combo's list, a menu) and
        // dialogs take keys as Qt gives them.
        if (QApplication::activePopupWidget() || leftToQt(receiver->window()))
            return false;
        // The dialog has closed but the key still came to it: it goes on.
        if (event->spontaneous() && type != QEvent::ShortcutOverride && !m_closed.isEmpty()
            && !receiver->window()->isVisible()) {
            for (const ClosedDialog &closed : std::as_const(m_closed)) {
                if (closed.dialog == receiver->window() && closed.backTo && closed.since.elapsed() < CarryOverMs) {
                    if (holding(*key))
                        hold(*key);
                    else
                        QCoreApplication::postEvent(this, new CarriedKey(*key, closed.backTo));
                    return true;
                }
            }
        }
        if (!holding(*key)) {
            if (type == QEvent::KeyPress && !answersABox(receiver))
                m_lastInput = triggerAt(receiver, key->key());
            if (type == QEvent::KeyPress && !isModifierKey(key->key())) {
                // She types again: the line of what became of earlier keys goes.
                if (noteShowing())
                    say(QString());
                m_nowhere = m_wentNowhere ? m_nowhere : 0;
                m_wentNowhere = false;
            }
            m_passedEvent = key;
            m_passedTo = receiver;
            m_passedFirstTo = receiver;
            if (receiver->isWindow())
                reachedWindow(*key, receiver);
            return false;
        }
        if (type == QEvent::ShortcutOverride) {
            // No shortcut acts on it either; its key press comes next and is held.
            event->accept();
            return true;
        }
        hold(*key);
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

    // Whether `key` was typed on the display (an X11 key carries the
    // server's time; a key a test sends, none near it).
    bool typedOnDisplay(const QKeyEvent &key) const
    {
        if (!m_serverTime || !key.timestamp() || !onX11())
            return false;
        const qint32 apart = qint32(quint32(key.timestamp()) - m_serverTime);
        return apart > -60000 && apart < 60000;
    }

    // Counts `key` in the run of typing; true when it begins a run. A key
    // a test sends (not typed on the display) begins one unless it follows
    // keys that were held.
    bool startsRun(const QKeyEvent &key)
    {
        const bool onDisplay = typedOnDisplay(key);
        const quint32 at = onDisplay ? quint32(key.timestamp()) : quint32(m_clock.elapsed());
        const bool fresh = !m_run.lastArrived.isValid() || onDisplay != m_run.onDisplay
                           || qint32(at - m_run.lastAt) >= RunGapMs || (!onDisplay && !m_run.held);
        m_run.onDisplay = onDisplay;
        m_run.lastAt = at;
        m_run.lastArrived.start();
        return fresh;
    }

    // A key typed now would begin a run.
    bool runGoingOn() const { return m_run.lastArrived.isValid() && m_run.lastArrived.elapsed() < RunGapMs; }

    // Whether the box was in sight when `key` was typed.
    bool inSight(const HeldBox &box, const QKeyEvent &key) const
    {
        if (!box.box || !box.box->isVisible())
            return false;
        if (!typedOnDisplay(key))
            return true;
        if (box.inSightAt)
            return qint32(quint32(key.timestamp()) - *box.inSightAt) >= ReadingMs;
        return box.opened.elapsed() >= SightWaitMs;   // the display never told
    }

    static bool inSightNow(const HeldBox &box)
    {
        if (!box.box || !box.box->isVisible())
            return false;
        return !onX11() || (box.inSightAt && box.sightKnown.elapsed() >= ReadingMs) || box.opened.elapsed() >= SightWaitMs;
    }

    // Return, Space, Escape or the letter of one of the box's buttons.
    static bool answers(const QKeyEvent &key, const QWidget *box)
    {
        if (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Escape:
            return true;
        default:
            break;
        }
        if (!box)
            return false;
        for (const QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
            const QKeySequence letter = QKeySequence::mnemonic(button->text());
            if (button->isVisible() && button->isEnabled() && !letter.isEmpty() && letter[0].key() == key.key())
                return true;
        }
        return false;
    }

    // Whether `key` is held. The keys decide: a run of typing going on when
    // a box came is held for it, and so is a run she begins once it is in
    // sight with a key that does not answer it; a run begun with an answer
    // key answers it. A window or a list in sight takes the runs begun
    // after it came.
    bool holding(const QKeyEvent &key)
    {
        // A key press comes as a shortcut override first, then as the press:
        // both are judged as one.
        const bool overridden = key.type() == QEvent::KeyPress && m_override && m_override->key == key.key();
        if (key.type() != QEvent::KeyRelease) {
            if (overridden) {
                const bool held = m_override->held;
                m_override.reset();
                return held;
            }
            m_override.reset();
        }
        const bool held = judge(key);
        if (key.type() == QEvent::ShortcutOverride)
            m_override = JudgedOverride{key.key(), held};
        return held;
    }

    bool judge(const QKeyEvent &key)
    {
        const bool counts = key.type() != QEvent::KeyRelease && !isModifierKey(key.key());
        const bool fresh = counts && startsRun(key);
        if (m_draining) {
            // Queued when the box opened: typed before it.
            m_run.boxId = m_boxes.isEmpty() ? 0 : m_boxes.last().id;
            m_run.held = true;
            return true;
        }
        while (!m_boxes.isEmpty()) {
            const HeldBox &box = m_boxes.last();
            const int id = box.id;
            if (!fresh) {
                // The box answered, keys after the answer are not for it.
                if (m_run.boxId == id && m_run.answered && counts)
                    return true;
                if (m_run.boxId == id)
                    return m_run.held;
                if (!counts)
                    return false;   // the release or modifier of a key not held
                // Typed on from before the box came.
                m_run.boxId = id;
                m_run.answered = false;
                return m_run.held = true;
            }
            m_run.boxId = id;
            m_run.answered = false;
            if (!inSight(box, key))
                return m_run.held = true;
            switch (box.kind) {
            case BoxKind::Answered:
                m_run.answered = answers(key, box.box);
                return m_run.held = !m_run.answered;
            case BoxKind::Choosing:
                return m_run.held = false;
            case BoxKind::Window:
                endWindowHold(id);   // hers from now: the box beneath, if any, judges on
                break;
            }
        }
        m_run.boxId = 0;
        m_run.held = false;
        // Keys typed after a box closed wait behind the ones it held,
        // unless they come of giving those back.
        return !m_held.isEmpty() && m_replayDepth == 0;
    }

    void hold(const QKeyEvent &key)
    {
        m_held.append({TypedKey::of(key), m_boxes.isEmpty() ? nullptr : m_boxes.last().record});
        // A window that opened tells her of the keys it did not use as soon
        // as she can see it, not only once she types there.
        if (!m_boxes.isEmpty() && m_boxes.last().kind == BoxKind::Window)
            checkWindowHoldsSoon();
    }

    void checkWindowHoldsSoon()
    {
        if (!m_windowHoldCheck) {
            m_windowHoldCheck = new QTimer(this);
            m_windowHoldCheck->setSingleShot(true);
            m_windowHoldCheck->setInterval(100);
            connect(m_windowHoldCheck, &QTimer::timeout, this, [this] {
                endSettledWindowHolds();
                // Until every window that opened has let go of what it held.
                for (const HeldKey &key : std::as_const(m_held)) {
                    if (key.record && key.record->kind == BoxKind::Window && !key.record->closed) {
                        m_windowHoldCheck->start();
                        return;
                    }
                }
            });
        }
        m_windowHoldCheck->start();
    }

    void postReplay()
    {
        if (m_replayPosted)
            return;
        m_replayPosted = true;
        QCoreApplication::postEvent(this, new OwnEvent(OwnEvent::Replay));
    }

    // A box whose widget was deleted without being hidden has closed.
    void forgetGoneBoxes()
    {
        bool gone = false;
        for (const HeldBox &box : std::as_const(m_boxes)) {
            if (!box.box) {
                box.record->closed = true;
                gone = true;
            }
        }
        if (!gone)
            return;
        m_boxes.removeIf([](const HeldBox &b) { return !b.box; });
        for (auto hold = m_dialogHolds.begin(); hold != m_dialogHolds.end();) {
            const int id = hold.value();
            const bool open = std::any_of(m_boxes.cbegin(), m_boxes.cend(), [id](const HeldBox &b) { return b.id == id; });
            hold = open ? std::next(hold) : m_dialogHolds.erase(hold);
        }
        if (!m_held.isEmpty())
            postReplay();
    }

    // A key no widget of its window took reaches the window itself, which
    // drops it (none of the program's windows types anything): typing that
    // goes nowhere is told.
    void reachedWindow(const QKeyEvent &key, QWidget *window)
    {
        if (key.type() != QEvent::KeyPress || m_wentNowhere || key.text().isEmpty()
            || !key.text().at(0).isPrint() || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            || qobject_cast<QMessageBox *>(window) || leftToQt(window))
            return;
        QWidget *frame = m_passedFirstTo ? frameOf(m_passedFirstTo) : window;
        wentNowhere(frame ? frame : window, false);
    }


    // An answer to a box (a message, a notice) is no work of her own: the
    // key that raised the box stays the one whose work is judged.
    bool answersABox(const QWidget *receiver) const
    {
        const HeldBox *box = boxOf(receiver);
        return box && m_dialogHolds.value(box->box, 0) != box->id;
    }

    static Trigger triggerAt(QWidget *receiver, int key)
    {
        return {receiver, placeIn(receiver), false, true, key};
    }

    static QRect placeIn(const QWidget *widget)
    {
        return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    }

    // The box a Tab from `widget` reaches in its window.
    static QWidget *tabSuccessor(QWidget *widget)
    {
        QWidget *frame = frameOf(widget);
        for (QWidget *next = widget->nextInFocusChain(); next && next != widget; next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && next->isEnabled() && next->isVisible()
                && !next->focusProxy() && frameOf(next) == frame)
                return next;
        }
        return nullptr;
    }

    // A box held keys may be typed into: one that takes text and shows it.
    static bool takesTyping(const QWidget *widget)
    {
        if (!widget || !widget->isVisible() || !widget->isEnabled())
            return false;
        if (auto *line = qobject_cast<const QLineEdit *>(widget))
            return !line->isReadOnly() && line->echoMode() == QLineEdit::Normal;
        if (auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
            return !spin->isReadOnly();
        if (auto *text = qobject_cast<const QTextEdit *>(widget))
            return !text->isReadOnly();
        if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
            return !plain->isReadOnly();
        return false;
    }

    // Whether the work a box interrupted went on as the nurse typed it, so
    // that the keys she typed ahead of it may follow.
    static HoldRecord::Decision decide(const HoldRecord &record)
    {
        using D = HoldRecord::Decision;
        const Trigger &trigger = record.trigger;
        if (record.after == KeysTypedAhead::NotUsed || !trigger.known || trigger.click)
            return D::NotUsed;
        QWidget *frame = record.typedIn;
        QWidget *now = frame && frame->isVisible() ? frame->focusWidget() : nullptr;
        if (!now)
            return D::NotUsed;
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != frame->window())
            return D::NotUsed;
        // Her key went to a list or dialog that has gone: it took the work.
        if (!trigger.widget || frameOf(trigger.widget) != frame)
            return trigger.widget && trigger.widget->isVisible() ? D::NotUsed : D::GoOn;
        // The same box: a cell editor moved on to another cell, or the box
        // that was questioned or refused, which keeps the keyboard.
        if (now == trigger.widget)
            return placeIn(now) != trigger.place ? D::GoOn : D::NotUsed;
        // Another box: the one Return or Tab would have reached.
        return now == tabSuccessor(trigger.widget) ? D::GoOn : D::NotUsed;
    }

    // Where a held key of a hold whose work went on is typed now: the box
    // with the keyboard in the window she typed in; none when that is not
    // a box that takes typing or another window is in front.
    static QWidget *goingOnTo(const HoldRecord &record)
    {
        QWidget *frame = record.typedIn;
        if (!frame || !frame->isVisible())
            return nullptr;
        QWidget *to = frame->focusWidget();
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != frame->window()) {
            // As a list takes the keys typed while it opens.
            if (!modal->property(OpenedByKeysGivenBack).toBool())
                return nullptr;
            to = modal->focusWidget();
        }
        return takesTyping(to) ? to : nullptr;
    }

    // Gives the held keys back, in order, once the work their box
    // interrupted is done: as if typed now where that work went on, or not
    // at all. Before each one the next is posted: a box this one raises
    // holds the others, and its closing gives them back.
    void replay()
    {
        using D = HoldRecord::Decision;
        if (!m_dialogHolds.isEmpty())
            endSettledWindowHolds();
        while (!m_held.isEmpty() && m_boxes.isEmpty()) {
            // Inside the handling of a key given back: a list it opened
            // takes the next ones; once that list has closed, they wait
            // until the handling is done (the list's choice put in its cell).
            if (m_replayDepth > 0) {
                QWidget *modal = QApplication::activeModalWidget();
                if (!modal || !modal->property(OpenedByKeysGivenBack).toBool()) {
                    QTimer::singleShot(10, this, [this] { postReplay(); });
                    return;
                }
            }
            const HeldKey held = m_held.takeFirst();
            if (!m_held.isEmpty())
                postReplay();
            if (!held.record) {
                // Typed after its box had closed: where the keyboard is.
                if (QWidget *to = QApplication::focusWidget())
                    replayKey(held.key, to);
                continue;
            }
            HoldRecord &record = *held.record;
            if (record.decision == D::Undecided)
                record.decision = decide(record);
            QWidget *to = record.decision == D::GoOn ? goingOnTo(record) : nullptr;
            if (to)
                replayKey(held.key, to);
            else
                notUsed(held);
        }
    }

    // A key she pressed, as she counts them: not Shift or another modifier.
    static bool typedKey(const TypedKey &key) { return key.type == QEvent::KeyPress && !isModifierKey(key.key); }

    // Drops `held` and every key held with it, and tells the nurse.
    void notUsed(const HeldKey &held) { dropHeldBy(held.record, typedKey(held.key) ? 1 : 0); }

    // Drops the keys `record` holds (and `already` taken off before), and
    // tells the nurse.
    void dropHeldBy(const std::shared_ptr<HoldRecord> &record, int already = 0)
    {
        record->decision = HoldRecord::Decision::NotUsed;
        int presses = already;
        m_held.removeIf([&](const HeldKey &key) {
            if (key.record != record)
                return false;
            presses += typedKey(key.key) ? 1 : 0;
            return true;
        });
        if (presses == 0)
            return;
        tellNotUsed(presses, record->before);
    }

    void replayKey(const TypedKey &k, QWidget *to)
    {
        QPointer<QWidget> receiver(to);
        ++m_replayDepth;
        bool shortcut = false;
        if (k.type == QEvent::KeyPress) {
            m_lastInput = triggerAt(to, k.key);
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
        // A popup (a completion list, a combo's list, a menu) takes the keys
        // Qt gives it, whatever window lies beneath.
        if (QApplication::activePopupWidget())
            return false;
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
                // It never got it: the keys go, as Qt lets go keys for a
                // covered window, and she is told.
                const bool pressed = std::any_of(m_waiting.cbegin(), m_waiting.cend(), [](const xcb_key_press_event_t &k) {
                    return (k.response_type & ~0x80) == XCB_KEY_PRESS;
                });
                m_waiting.clear();
                m_blockedSince.invalidate();
                if (QWidget *modal = QApplication::activeModalWidget(); modal && pressed)
                    say(QStringLiteral("Not used: the keys typed before \"%1\" had the keyboard.").arg(describe(modal)));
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
    Run m_run;                      // the run of typing going on
    struct JudgedOverride {
        int key;
        bool held;
    };
    std::optional<JudgedOverride> m_override;   // the shortcut override judged last, for its key press
    int m_nowhere = 0;              // keys in a row that went nowhere
    bool m_wentNowhere = false;     // the last key did
    const QWidget *m_nowhereIn = nullptr;   // compared only
    bool m_nowhereInDisplayBox = false;
    QElapsedTimer m_clock = started();   // the program's clock, for keys not typed on the display
    QHash<QWidget *, int> m_dialogHolds;   // the modal dialogs open now, by their boxes' ids
    QTimer *m_windowHoldCheck = nullptr;
    Trigger m_lastInput;            // the last key let through, or click
    // The last key event let through and the widget it reached last, as
    // it goes on to the widgets around it.
    const QKeyEvent *m_passedEvent = nullptr;
    QPointer<QWidget> m_passedTo;
    QPointer<QWidget> m_passedFirstTo;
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

HoldKeysTypedAhead::HoldKeysTypedAhead(QWidget *box, KeysTypedAhead after)
    : m_id(qApp && box ? KeyCarrier::instance().openBox(box, after, BoxKind::Answered) : 0)
{
}

HoldKeysTypedAhead::HoldKeysTypedAhead(QWidget *box, int id) : m_id(id)
{
    Q_UNUSED(box);
}

std::unique_ptr<HoldKeysTypedAhead> HoldKeysTypedAhead::fromNow(QWidget *window)
{
    const int id = qApp && window ? KeyCarrier::instance().openBox(window, KeysTypedAhead::NotUsed, BoxKind::Choosing) : 0;
    return std::unique_ptr<HoldKeysTypedAhead>(new HoldKeysTypedAhead(window, id));
}

HoldKeysTypedAhead::~HoldKeysTypedAhead()
{
    if (m_id)
        KeyCarrier::instance().closeBox(m_id);
}

void takeKeysTypedWhileOpening(QWidget *dialog)
{
    if (dialog)
        dialog->setProperty(TakesKeysWhileOpening, true);
}

void setNoteLine(std::function<void(const QString &)> show)
{
    noteLine() = std::move(show);
}

void showNote(const QString &line)
{
    say(line);
}

QString lastNote()
{
    return lastNoteText();
}

QWidget *frameOf(QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget->isWindow() || qobject_cast<QMdiSubWindow *>(widget))
            return widget;
    }
    return nullptr;
}

bool takesKeys(const QWidget *box)
{
    return !qApp || KeyCarrier::instance().takesKeys(box);
}

int heldKeyCount()
{
    return qApp ? KeyCarrier::instance().heldCount() : 0;
}

void typedInDisplayBox(const QKeyEvent &key, QWidget *box)
{
    if (qApp && key.type() == QEvent::KeyPress && !isModifierKey(key.key()))
        KeyCarrier::instance().wentNowhere(frameOf(box), true);
}

int lastKeyPressed()
{
    return qApp ? KeyCarrier::instance().lastKey() : 0;
}

bool keysInFlight()
{
    return qApp && KeyCarrier::instance().inFlight();
}

} // namespace ui
