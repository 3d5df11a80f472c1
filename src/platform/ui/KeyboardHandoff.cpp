#include "platform/ui/KeyboardHandoff.h"

#include "platform/ui/KeyFilters.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QMdiSubWindow>
#include <QMessageBox>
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
    enum Kind { Carried, Feed };
    static QEvent::Type type(Kind kind)
    {
        static const QEvent::Type types[] = {QEvent::Type(QEvent::registerEventType()),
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

// What holds keys: a box the program raised (a question, a refusal, a
// notice), answered by a click or by an answer key that begins a run of
// typing; a window that opened by itself, whose hold ends once she can see
// it; a list in sight that waits for her choice, answered by a run that
// begins with a key the list takes.
enum class BoxKind { Answered, Window, Choosing };

// What one box kept from being used, told when it goes.
struct HoldRecord {
    BoxKind kind = BoxKind::Answered;
    QString name;        // the box as the line names it
    bool question = false;   // it has more than one answer
    QString waiting;     // what the line says while a list waits for her choice
    int before = 0;      // keys held while it was up
    int after = 0;       // keys of the run going on when it went, typed after
};

// A box that takes keys only once the nurse can have read it.
struct HeldBox {
    int id = 0;
    QPointer<QWidget> box;
    std::shared_ptr<HoldRecord> record;
    QElapsedTimer opened;
    bool sightAsked = false;      // the display was asked for the time it came in sight
    std::optional<quint32> inSightAt;   // that time, on the display's clock
    QElapsedTimer sightKnown;     // since the display told it
    bool clickedInto = false;     // a list she clicked into: her runs are hers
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
    // The box that went while it went on: its further keys are not used.
    std::shared_ptr<HoldRecord> spent;
};

bool isKey(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

// A key she pressed, as she counts them: not Shift or another modifier.
bool typedKey(const QKeyEvent &key)
{
    return key.type() == QEvent::KeyPress && !isModifierKey(key.key());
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

QString keyCount(int presses)
{
    return presses == 1 ? QStringLiteral("1 key") : QStringLiteral("%1 keys").arg(presses);
}

// Tells the nurse how many keys `record`'s box kept from being used, and
// when she typed them; never what they were (a password may be among them).
void tellNotUsed(const HoldRecord &record)
{
    const int presses = record.before + record.after;
    if (presses == 0)
        return;
    QString when;
    if (record.kind == BoxKind::Window) {
        when = QStringLiteral("before \"%1\" opened");
    } else {
        const QString done = record.kind == BoxKind::Choosing ? QStringLiteral("chose in")
                             : record.question                ? QStringLiteral("answered")
                                                              : QStringLiteral("closed");
        if (record.after == 0)
            when = record.kind == BoxKind::Choosing ? QStringLiteral("before your choice in \"%1\"")
                                                    : QStringLiteral("before you %1 \"%2\"").arg(done, QStringLiteral("%1"));
        else
            when = (record.before > 0 ? QStringLiteral("before and as you %1 \"%2\"") : QStringLiteral("as you %1 \"%2\""))
                       .arg(done, QStringLiteral("%1"));
    }
    say(QStringLiteral("Not used: %1 typed %2.").arg(keyCount(presses), when.arg(record.name)));
}

// Tells the nurse that the last `presses` keys she typed went nowhere in
// `window`: in a box that only shows, or where nothing took them.
void tellTypedNowhere(int presses, const QWidget *window, bool inDisplayBox)
{
    say(QStringLiteral("Not used: %1 typed %2, in \"%3\".")
            .arg(keyCount(presses),
                 inDisplayBox ? QStringLiteral("in a box that only shows") : QStringLiteral("where nothing takes typing"),
                 describe(window)));
}

const char *const TakesKeysWhileOpening = "takesKeysTypedWhileOpening";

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

// Whether `box` has more than one answer (a question rather than a notice).
bool asksAQuestion(const QWidget *box)
{
    int answers = 0;
    for (const QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(box) && !button->text().isEmpty())
            ++answers;
    }
    return answers > 1;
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
    int lastKey() const { return m_lastKey; }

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

    int openBox(QWidget *box, BoxKind kind, const QString &waiting = {})
    {
        // First among the program's filters: a key held here reaches no one.
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
        auto record = std::make_shared<HoldRecord>();
        record->kind = kind;
        record->name = describe(box);
        record->question = kind == BoxKind::Answered && asksAQuestion(box);
        record->waiting = waiting;
        HeldBox held;
        held.id = ++m_lastBoxId;
        held.box = box;
        held.record = record;
        held.opened.start();
        if (kind == BoxKind::Choosing) {
            // In sight already, since the key just handled.
            held.sightAsked = true;
            held.inSightAt = m_lastInputTime - ReadingMs;
            held.sightKnown.start();
        }
        m_boxes.append(held);
        if (!waiting.isEmpty())
            say(waiting);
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
        if (m_run.boxId == id) {
            // The run that answered it, or was held for it, ends here.
            if (runGoingOn() && record)
                m_run.spent = record;
            m_run.boxId = 0;
        }
        if (!record)
            return;
        if (record->before + record->after > 0)
            tellNotUsed(*record);
        else if (!record->waiting.isEmpty() && noteShowing() && lastNoteText() == record->waiting)
            say(QString());   // what it said is over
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
    // came: once she can see it and that run has ended its hold ends.
    void endSettledWindowHolds()
    {
        if (runGoingOn())
            return;
        QList<int> settledIds;
        for (const HeldBox &box : std::as_const(m_boxes)) {
            if (box.record->kind == BoxKind::Window && inSightNow(box))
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
        if (m_dialogHolds.contains(dialog) || boxOf(dialog) || !heldAsWindowThatOpens(dialog))
            return;
        m_dialogHolds.insert(dialog, openBox(dialog, BoxKind::Window));
    }

    void dialogHidden(QWidget *dialog)
    {
        if (const auto hold = m_dialogHolds.find(dialog); hold != m_dialogHolds.end()) {
            const int id = hold.value();
            m_dialogHolds.erase(hold);
            closeBox(id);
        }
    }

    void forgetTyping()
    {
        m_run = Run{};
        m_override.reset();
        m_nowhere = 0;
        m_wentNowhere = false;
        if (noteShowing())
            say(QString());
    }

    int heldCount() const
    {
        int held = 0;
        for (const HeldBox &box : m_boxes)
            held += box.record->before;
        return held;
    }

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
            if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && watched->isWidgetType())
                clicked(static_cast<QWidget *>(watched));
        }
        if (!isKey(type))
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (event->spontaneous())
            arrived(*key);
        if (!watched->isWidgetType())
            return false;
        auto *receiver = static_cast<QWidget *>(watched);
        // A key its first receiver let go on to the widgets around it was
        // let through already, even when its handling ran a box meanwhile
        // (a Return that raised a question goes on once it is answered).
        for (Passing &passing : m_passing) {
            if (passing.is(*key) && passing.at && receiver == passing.at->parentWidget()) {
                passing.at = receiver;
                if (receiver->isWindow())
                    reachedWindow(*key, receiver, passing.first);
                return false;
            }
        }
        // Only what she typed is judged: a key the program sends itself (a
        // typed key passed on changed, a Tab for her Enter) is its work.
        if (isOwn(*key))
            return false;
        forgetGoneBoxes();
        if (!m_dialogHolds.isEmpty())
            endSettledWindowHolds();
        // Qt's own popups (a completion list, a combo's list, a menu) and
        // dialogs take keys as Qt gives them.
        if (QApplication::activePopupWidget() || leftToQt(receiver->window()))
            return false;
        // The dialog has closed but the key still came to it: it goes on.
        if (type != QEvent::ShortcutOverride && !m_closed.isEmpty()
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
            if (typedKey(*key)) {
                m_lastKey = key->key();
                // She types again: the line of what became of earlier keys goes.
                if (noteShowing())
                    say(QString());
                m_nowhere = m_wentNowhere ? m_nowhere : 0;
                m_wentNowhere = false;
            }
            if (m_passing.size() >= 16)
                m_passing.removeFirst();
            m_passing.append({key, key->key(), type, key->timestamp(), receiver, receiver});
            if (receiver->isWindow())
                reachedWindow(*key, receiver, receiver);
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
    // to. A box that came meanwhile (a notice the closing raised) holds it,
    // as it holds the run it belongs to.
    void deliver(const CarriedKey &carried)
    {
        const std::unique_ptr<QKeyEvent> key = carried.key.event();
        if (judge(*key, false)) {
            hold(*key);
            return;
        }
        QWidget *target = QApplication::focusWidget();
        if (!target && carried.backTo) {
            QWidget *window = carried.backTo->window();
            target = window->focusWidget() ? window->focusWidget() : window;
        }
        if (target)
            sendOwn(target, *key);
    }

    void forgetOld()
    {
        m_closed.removeIf([](const ClosedDialog &c) { return c.since.elapsed() >= CarryOverMs; });
    }

public:
    void sendOwn(QWidget *to, QKeyEvent &key)
    {
        const OwnKey outer = std::exchange(m_own, OwnKey{&key, key.key(), key.type() == QEvent::KeyPress});
        QCoreApplication::sendEvent(to, &key);
        m_own = outer;
    }

private:
    // Whether `key` is the program's own key on its way, or the shortcut
    // override Qt asks of it before it reaches anyone.
    bool isOwn(const QKeyEvent &key)
    {
        if (!m_own.event)
            return false;
        if (&key == m_own.event) {
            m_own.overridePending = false;
            return true;
        }
        return key.type() == QEvent::ShortcutOverride && m_own.overridePending && key.key() == m_own.key;
    }

    // A click is her own act, seen: the run of typing before it has ended,
    // and the line of what became of earlier keys goes. A click into a list
    // that waits for her choice makes her next runs hers.
    void clicked(QWidget *widget)
    {
        m_lastKey = 0;
        m_run.lastArrived.invalidate();
        m_run.spent.reset();
        m_run.boxId = 0;
        if (noteShowing())
            say(QString());
        const QWidget *window = widget->window();
        for (HeldBox &box : m_boxes) {
            if (box.box == window && box.record->kind == BoxKind::Choosing)
                box.clickedInto = true;
        }
    }

    // --- keys typed ahead of a box -------------------------------------------------------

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
    // keys that were held or that answered a box.
    bool startsRun(const QKeyEvent &key)
    {
        const bool onDisplay = typedOnDisplay(key);
        const quint32 at = onDisplay ? quint32(key.timestamp()) : quint32(m_clock.elapsed());
        const bool fresh = !m_run.lastArrived.isValid() || onDisplay != m_run.onDisplay
                           || qint32(at - m_run.lastAt) >= RunGapMs
                           || (!onDisplay && !m_run.held && !m_run.answered && !m_run.spent);
        m_run.onDisplay = onDisplay;
        m_run.lastAt = at;
        m_run.lastArrived.start();
        return fresh;
    }

    // A key typed now would belong to the run going on.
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

    // A key that answers `box`: Return, Escape or the letter of one of its
    // buttons; Space for a message, a key that moves in a list for a list.
    static bool answers(const QKeyEvent &key, const HeldBox &box)
    {
        if (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        const bool list = box.record->kind == BoxKind::Choosing;
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return true;
        case Qt::Key_Space:
            return !list;
        default:
            if (movesInAList(key.key()))
                return list;
            break;
        }
        if (!box.box)
            return false;
        for (const QAbstractButton *button : box.box->findChildren<QAbstractButton *>()) {
            const QKeySequence letter = QKeySequence::mnemonic(button->text());
            if (button->isVisible() && button->isEnabled() && !letter.isEmpty() && letter[0].key() == key.key())
                return true;
        }
        return false;
    }

    // Whether `key` is held (and never used). A key press comes as a
    // shortcut override first, then as the press: both are judged as one.
    bool holding(const QKeyEvent &key)
    {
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

    // The keys decide: a run of typing going on when a box came is held for
    // it, and so is a run she begins once it is in sight with a key that
    // does not answer it; a run begun with an answer key answers it. The run
    // going on when a box went is spent. A window in sight takes the runs
    // begun after it came. A key judged before (`newKey` false: carried on
    // from a closed dialog) begins no run.
    bool judge(const QKeyEvent &key, bool newKey = true)
    {
        const bool counts = key.type() != QEvent::KeyRelease && !isModifierKey(key.key());
        const bool fresh = counts && newKey && startsRun(key);
        if (fresh)
            m_run.spent.reset();
        if (m_draining && counts) {
            // Queued when the box opened: typed before it.
            m_run.boxId = m_boxes.isEmpty() ? 0 : m_boxes.last().id;
            m_run.answered = false;
            return m_run.held = true;
        }
        while (!m_boxes.isEmpty()) {
            const HeldBox &box = m_boxes.last();
            const int id = box.id;
            if (!fresh) {
                if (m_run.boxId == id) {
                    // After the key that answered a message, nothing more is
                    // for it; a list takes the whole run that chooses.
                    const bool afterAnswer = m_run.answered && counts && box.record->kind == BoxKind::Answered;
                    return m_run.held || afterAnswer;
                }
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
            if (box.record->kind == BoxKind::Window) {
                // Hers from now: the box beneath, if any, judges on.
                m_run.boxId = 0;
                endWindowHold(id);
                continue;
            }
            if (box.clickedInto)
                return m_run.held = false;
            m_run.answered = answers(key, box);
            return m_run.held = !m_run.answered;
        }
        m_run.boxId = 0;
        m_run.answered = false;
        m_run.held = bool(m_run.spent);
        return m_run.held;
    }

    // Counts a key held: for the box in front, or for the box whose going
    // ended its run (told at once: that box has gone).
    void hold(const QKeyEvent &key)
    {
        const bool pressed = typedKey(key);
        if (!m_boxes.isEmpty() && m_run.boxId == m_boxes.last().id) {
            // Typed after the key that answered it, while it goes: as she answered.
            (m_run.answered ? m_boxes.last().record->after : m_boxes.last().record->before) += pressed ? 1 : 0;
            // A window that opened tells her of the keys it did not use as
            // soon as she can see it, not only once she types there.
            if (m_boxes.last().record->kind == BoxKind::Window)
                checkWindowHoldsSoon();
        } else if (m_run.spent && pressed) {
            ++m_run.spent->after;
            tellNotUsed(*m_run.spent);
        }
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
                if (std::any_of(m_boxes.cbegin(), m_boxes.cend(),
                                [](const HeldBox &box) { return box.record->kind == BoxKind::Window; }))
                    m_windowHoldCheck->start();
            });
        }
        m_windowHoldCheck->start();
    }

    // A box whose widget was deleted without being hidden has gone.
    void forgetGoneBoxes()
    {
        QList<int> gone;
        for (const HeldBox &box : std::as_const(m_boxes)) {
            if (!box.box)
                gone << box.id;
        }
        for (const int id : std::as_const(gone))
            endWindowHold(id);
    }

    // A key no widget of its window took reaches the window itself, which
    // drops it (none of the program's windows types anything): typing that
    // goes nowhere is told.
    void reachedWindow(const QKeyEvent &key, QWidget *window, QWidget *firstReceiver)
    {
        if (key.type() != QEvent::KeyPress || m_wentNowhere || key.text().isEmpty()
            || !key.text().at(0).isPrint() || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            || qobject_cast<QMessageBox *>(window) || leftToQt(window))
            return;
        QWidget *frame = firstReceiver ? frameOf(firstReceiver) : window;
        wentNowhere(frame ? frame : window, false);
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
        const bool known = QWidget::find(WId(key->event));
        if (!to && !known)
            to = frontWindow();
        if (to) {
            key->event = xcb_window_t(to->internalWinId());
            key->child = XCB_NONE;
        } else if (!known) {
            // None of its windows has the keyboard yet (the window manager
            // has not given it to the next): the key waits for one.
            if (ourCopy)
                m_waiting.prepend(*key);
            else
                m_waiting.append(*key);
            retryFeedSoon();
            return true;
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
        // To a window the program still has (a list may have gone meanwhile).
        QWidget *front = nullptr;
        if (!QWidget::find(WId(copy.event))) {
            front = m_xFocus ? QWidget::find(WId(m_xFocus)) : nullptr;
            if (!front)
                front = frontWindow();
        }
        const bool nowhere = !front && !QWidget::find(WId(copy.event));
        if (nowhere || covered(copy.event)) {
            // The dialog in front has not the keyboard yet (or no window
            // has): it gets it, and the keys wait for it.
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
                QWidget *modal = QApplication::activeModalWidget();
                if (pressed)
                    say(modal ? QStringLiteral("Not used: the keys typed before \"%1\" had the keyboard.").arg(describe(modal))
                              : QStringLiteral("Not used: the keys typed while no window of the program had the keyboard."));
            }
            return;
        }
        m_blockedSince.invalidate();
        m_waiting.removeFirst();
        if (front)
            copy.event = xcb_window_t(front->internalWinId());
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
    int m_lastKey = 0;             // the last key let through; 0 after a click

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
    // The key events let through lately, and the widget each reached last
    // as it goes on to the widgets around it.
    struct Passing {
        const QKeyEvent *event;
        int key;
        QEvent::Type type;
        quint64 timestamp;
        QPointer<QWidget> at;
        QPointer<QWidget> first;
        bool is(const QKeyEvent &e) const
        {
            return &e == event && e.key() == key && e.type() == type && e.timestamp() == timestamp;
        }
    };
    QList<Passing> m_passing;
    // The program's own key on its way (sendOwnKey), before Qt asked its
    // shortcut override or after.
    struct OwnKey {
        const QKeyEvent *event = nullptr;
        int key = 0;
        bool overridePending = false;
    } m_own;
    int m_lastBoxId = 0;
    bool m_draining = false;
    bool m_feedPosted = false;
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

HoldKeysTypedAhead::HoldKeysTypedAhead(QWidget *box)
    : m_id(qApp && box ? KeyCarrier::instance().openBox(box, BoxKind::Answered) : 0)
{
}

HoldKeysTypedAhead::HoldKeysTypedAhead(int id) : m_id(id) {}

std::unique_ptr<HoldKeysTypedAhead> HoldKeysTypedAhead::fromNow(QWidget *window, const QString &waiting)
{
    const int id = qApp && window ? KeyCarrier::instance().openBox(window, BoxKind::Choosing, waiting) : 0;
    return std::unique_ptr<HoldKeysTypedAhead>(new HoldKeysTypedAhead(id));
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

void forgetTyping()
{
    if (qApp)
        KeyCarrier::instance().forgetTyping();
}

int heldKeyCount()
{
    return qApp ? KeyCarrier::instance().heldCount() : 0;
}

void sendOwnKey(QWidget *to, QKeyEvent &key)
{
    if (!to)
        return;
    if (qApp)
        KeyCarrier::instance().sendOwn(to, key);
    else
        QCoreApplication::sendEvent(to, &key);
}

void typedInDisplayBox(const QKeyEvent &key, QWidget *box)
{
    if (qApp && typedKey(key))
        KeyCarrier::instance().wentNowhere(frameOf(box), true);
}

void typedWhereNothingTakesIt(const QKeyEvent &key, QWidget *where)
{
    if (qApp && typedKey(key))
        KeyCarrier::instance().wentNowhere(frameOf(where), false);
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

