#include "platform/ui/KeyboardHandoff.h"

#include "platform/ui/KeyFilters.h"
#include "platform/ui/KeysNotUsedNotice.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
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

// A key that must wait (typed as a dialog closed, or on after her answer),
// delivered once the program is idle again: a copy, not the typed event.
class CarriedKey : public OwnEvent {
public:
    CarriedKey(const QKeyEvent &e, QWidget *backTo)
        : OwnEvent(Carried),
          key(e.type(), e.key(), e.modifiers(), e.nativeScanCode(), e.nativeVirtualKey(), e.nativeModifiers(), e.text(),
              e.isAutoRepeat(), ushort(e.count())),
          backTo(backTo)
    {
        key.setTimestamp(e.timestamp());
    }
    QKeyEvent key;
    QPointer<QWidget> backTo;
};

struct ClosedDialog {
    QPointer<QWidget> dialog;
    WId nativeId = 0;           // its X11 window, which may be destroyed meanwhile
    QPointer<QWidget> backTo;   // the window it was opened from
    QElapsedTimer since;
};

// What holds keys: a box the program raised (a question, a refusal, a
// notice), answered by a click or by an answer key that begins a run; a
// list in sight that waits for her choice, answered by a run begun with a
// key the list takes; a list her Enter opened (hers once it is in sight).
enum class BoxKind { Answered, Choosing, Opened };

// How the first key of a run answered the box in front: Return, Space,
// Escape or a key that moves in a list go on where the answer leaves the
// keyboard; a button's letter may begin a word, and ends the run there.
enum class Answer { None, Key, Letter };

// What one box kept from being used.
struct HoldRecord {
    BoxKind kind = BoxKind::Answered;
    QString name;             // the box as she is told of it
    bool question = false;    // it has more than one answer
    QString waiting;          // what the line says while a list waits for her choice
    QPointer<QWidget> origin; // the window she typed in when it came
    bool fromWindow = false;  // there was one
    int held = 0;             // keys held while it was up
    bool typing = false;      // more than answer keys typed too early
    int after = 0;            // keys after its answer that were not used, and while she was told so
    QString nowhere;          // the line of keys that went nowhere just before it came, said again when it goes
};

// A box that takes keys only once the nurse can have read it.
struct HeldBox {
    int id = 0;
    QPointer<QWidget> box;
    std::shared_ptr<HoldRecord> record;
    bool notice = false;          // the notice of keys not used: only a click or Escape closes it
    QElapsedTimer opened;
    bool sightAsked = false;      // the display was asked for the time it came in sight
    std::optional<quint32> inSightAt;   // that time, on the display's clock
    QElapsedTimer sightKnown;     // since the display told it
    bool hers = false;            // a list her Enter opened or she clicked into: her runs once it is in sight are hers
    // The first key typed on before it came acts when this says so (her Return on the very code she typed).
    std::function<bool(const QKeyEvent &)> typedAhead;
};

// The run of typing going on: key presses less than RunGapMs apart, by the
// clock they were typed on (the display's, else the program's).
struct Run {
    bool onDisplay = false;
    quint32 lastAt = 0;           // when its last key was typed
    QElapsedTimer lastArrived;    // when its last key reached the program
    int boxId = 0;                // the box in front when it was judged last (0: none)
    bool held = false;            // its keys are held for that box
    Answer answered = Answer::None;   // how its first key answered that box
    // The box it answered by a key, gone: the run goes on where the answer
    // left the keyboard, unless the answer closed the window she typed in.
    std::shared_ptr<HoldRecord> answeredBox;
    // The box that went while the run went on unused: its further keys are not used either.
    std::shared_ptr<HoldRecord> spent;
    bool escaped = false;         // it closed the notice: its further Escapes do nothing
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

// The line that tells the nurse of keys that went nowhere, and what it said last.
struct NoteLine {
    std::function<void(const QString &)> show;
    QString last;
    bool showing = false;
};

NoteLine &noteLine()
{
    static NoteLine line;
    return line;
}

void say(const QString &note)
{
    if (!note.isEmpty())
        noteLine().last = note;
    noteLine().showing = !note.isEmpty();
    if (noteLine().show)
        noteLine().show(note);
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

// What the nurse did with the box, as she is told of it.
QString doneWith(const HoldRecord &record)
{
    return record.kind != BoxKind::Answered ? QStringLiteral("chose in")
           : record.question                ? QStringLiteral("answered")
                                            : QStringLiteral("closed");
}

// How many keys `record`'s box kept from being used, and when she typed
// them; never what they were (a password may be among them).
QString notUsedText(const HoldRecord &record)
{
    const QString when = record.held > 0 ? QStringLiteral("while \"%1\" was up").arg(record.name)
                                         : QStringLiteral("as you %1 \"%2\"").arg(doneWith(record), record.name);
    return QStringLiteral("Not used: %1 typed %2. Type them again.").arg(keyCount(record.held + record.after), when);
}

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
        m_closed.removeIf([](const ClosedDialog &c) { return c.since.elapsed() >= CarryOverMs; });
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
        say(QStringLiteral("Not used: %1 typed %2, in \"%3\".")
                .arg(keyCount(++m_nowhere),
                     inDisplayBox ? QStringLiteral("in a box that only shows") : QStringLiteral("where nothing takes typing"),
                     describe(frame)));
    }

    // --- boxes that hold typed-ahead keys ---------------------------------------------

    int openBox(QWidget *box, BoxKind kind, const QString &waiting = {},
                std::function<bool(const QKeyEvent &)> typedAhead = {})
    {
        // First among the program's filters: a key held here reaches no one.
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
        // A list her Enter opened that now waits for her choice is one box: what it held stays counted.
        const auto same = std::find_if(m_boxes.cbegin(), m_boxes.cend(), [box](const HeldBox &b) { return b.box == box; });
        auto record = same != m_boxes.cend() ? same->record : std::make_shared<HoldRecord>();
        if (same != m_boxes.cend())
            m_boxes.erase(same);
        record->kind = kind;
        record->name = describe(box);
        const QList<QAbstractButton *> buttons = box->findChildren<QAbstractButton *>();
        record->question = kind == BoxKind::Answered && std::count_if(buttons.cbegin(), buttons.cend(), [box](auto *b) {
                                                            return b->isVisibleTo(box) && !b->text().isEmpty();
                                                        }) > 1;   // more than one answer
        record->waiting = waiting;
        record->nowhere = m_nowhere > 0 ? noteLine().last : QString();
        if (QWidget *typedIn = frameOf(QApplication::focusWidget()); typedIn && typedIn != box && !record->fromWindow) {
            record->origin = typedIn;
            record->fromWindow = true;
        }
        HeldBox held;
        held.id = ++m_lastBoxId;
        held.box = box;
        held.record = record;
        held.opened.start();
        held.hers = kind == BoxKind::Opened;
        held.typedAhead = std::move(typedAhead);
        if (kind == BoxKind::Choosing) {
            // In sight already, since the key just handled.
            held.sightAsked = true;
            held.inSightAt = m_lastInputTime - ReadingMs;
            held.sightKnown.start();
        }
        // The notice of keys not used stays in front until she has seen it.
        m_boxes.insert(noticeUp() ? m_boxes.size() - 1 : m_boxes.size(), held);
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
        const auto found = std::find_if(m_boxes.cbegin(), m_boxes.cend(), [id](const HeldBox &b) { return b.id == id; });
        if (found == m_boxes.cend())
            return;
        const HeldBox box = *found;
        m_boxes.erase(found);
        const std::shared_ptr<HoldRecord> &record = box.record;
        if (m_run.boxId == id) {
            m_run.boxId = 0;
            if (runGoingOn()) {
                // A run held for it, or answered by a letter that may begin
                // a word, ends here; one answered by a key goes on.
                if (m_run.held || m_run.answered == Answer::Letter)
                    m_run.spent = record;
                else if (!box.notice && !box.hers)
                    m_run.answeredBox = record;
            }
        }
        if (box.notice)
            return;
        if (!record->waiting.isEmpty() && noteLine().showing && noteLine().last == record->waiting)
            say(QString());   // what it said is over
        if (record->typing || record->after > 0)
            showNotice(record);
        if (record->held > 0 && !record->typing && record->after == 0)   // answer keys typed too early: nothing lost
            say(QStringLiteral("Not used: %1 typed before you %2 \"%3\".")
                    .arg(keyCount(record->held), doneWith(*record), record->name));
        else if (!record->nowhere.isEmpty())
            say(record->nowhere);
    }

    bool takesKeys(const QWidget *widget) const
    {
        const HeldBox *box = boxOf(widget);
        if (!box)
            return true;
        return box == &m_boxes.last() && inSightNow(*box)
               && (!runGoingOn() || (m_run.boxId == box->id && !m_run.held));
    }

    // --- the notice of keys not used -------------------------------------------------------

    bool noticeUp() const { return !m_boxes.isEmpty() && m_boxes.last().notice; }

    QWidget *notice() const { return noticeUp() ? m_boxes.last().box.data() : nullptr; }

    // Tells her, in a notice she must close, how many keys `record`'s box
    // kept from being used; what she types until she has closed it is
    // counted there too.
    void showNotice(const std::shared_ptr<HoldRecord> &record)
    {
        if (noticeUp()) {
            if (auto *shown = static_cast<KeysNotUsedNotice *>(notice()))
                shown->lblNotUsed->setText(notUsedText(*m_boxes.last().record));
            return;
        }
        QWidget *owner = record->origin && record->origin->isVisible() ? record->origin->window() : nullptr;
        if (!owner)
            owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
        auto *shown = new KeysNotUsedNotice(owner);
        shown->lblNotUsed->setText(notUsedText(*record));
        HeldBox held;
        held.id = ++m_lastBoxId;
        held.box = shown;
        held.record = record;
        held.notice = true;
        held.opened.start();
        m_boxes.append(held);
        connect(shown, &QDialog::finished, this, [this, id = held.id] { closeBox(id); });
        connect(shown, &QObject::destroyed, this, [this, id = held.id] { closeBox(id); });
        shown->show();
    }

    // Until she has closed the notice of keys not used, if one is up: the
    // work her answer began waits for it.
    void untilNoticeGone()
    {
        const QPointer<QWidget> shown = notice();
        if (!shown)
            return;
        QEventLoop wait;
        connect(shown, &QObject::destroyed, &wait, &QEventLoop::quit);
        connect(static_cast<QDialog *>(shown.data()), &QDialog::finished, &wait, &QEventLoop::quit);
        if (shown->isVisible())
            wait.exec();
    }

    void forgetTyping()
    {
        m_run = Run{};
        m_overrides.clear();
        m_nowhere = 0;
        m_wentNowhere = false;
        if (noteLine().showing)
            say(QString());
        noteLine().last.clear();
    }

    int heldCount() const
    {
        int held = 0;
        for (const HeldBox &box : m_boxes)
            held += box.notice ? 0 : box.record->held;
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
        // Qt's own popups (a completion list, a combo's list, a menu) and
        // dialogs take keys as Qt gives them.
        if (QApplication::activePopupWidget() || leftToQt(receiver->window()))
            return false;
        if (!holding(*key)) {
            // A key that came to a dialog that has gone (typed as it closed),
            // or the rest of a run whose Return, Space or Escape answered a
            // box still going, goes on once the work its closing began is done.
            if (QWidget *back = carriedBackTo(receiver)) {
                if (type != QEvent::ShortcutOverride)
                    QCoreApplication::postEvent(this, new CarriedKey(*key, back));
                event->accept();   // no shortcut acts on it meanwhile
                return true;
            }
            if (typedKey(*key)) {
                m_lastKey = key->key();
                // She types again: the line of what became of earlier keys goes.
                if (noteLine().showing)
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

    // Where a key that must wait goes on from: the window a dialog that has
    // gone was opened from, when the key still came to the dialog; the window
    // she typed in, while the box her run's Return, Space or Escape answered
    // is going (its answer has not acted yet).
    QWidget *carriedBackTo(QWidget *receiver)
    {
        QWidget *window = receiver->window();
        for (const ClosedDialog &closed : std::as_const(m_closed)) {
            if (closed.dialog == window && !window->isVisible() && closed.backTo && closed.since.elapsed() < CarryOverMs)
                return closed.backTo;
        }
        if (!answerGoing())
            return nullptr;
        return m_boxes.last().record->origin ? m_boxes.last().record->origin.data() : window;
    }

    // Whether the box in front was answered by her run's Return, Space or
    // Escape and has gone from sight, its answer not yet acted on.
    bool answerGoing() const
    {
        if (m_boxes.isEmpty() || m_run.boxId != m_boxes.last().id || m_run.answered != Answer::Key)
            return false;
        const HeldBox &box = m_boxes.last();
        return !box.notice && !(box.box && box.box->isVisible());
    }

    // To whoever has the keyboard now: the cell editor the closing moved on
    // to. A box that came meanwhile (a notice the closing raised) holds it,
    // as it holds the run it belongs to.
    void deliver(const CarriedKey &carried)
    {
        if (answerGoing()) {
            // Her answer has not acted yet: the key waits for it.
            QTimer::singleShot(10, this, [this, key = std::shared_ptr<QKeyEvent>(carried.key.clone()), back = carried.backTo] {
                QCoreApplication::postEvent(this, new CarriedKey(*key, back));
            });
            return;
        }
        const std::unique_ptr<QKeyEvent> key(carried.key.clone());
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
        m_nowhere = 0;
        m_run = Run{};
        if (noteLine().showing)
            say(QString());
        const QWidget *window = widget->window();
        for (HeldBox &box : m_boxes) {
            if (box.box == window && box.record->kind != BoxKind::Answered)
                box.hers = true;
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
                           || (!onDisplay && !m_run.held && m_run.answered == Answer::None && !m_run.answeredBox
                               && !m_run.spent);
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

    // How `key` answers `box`: Return, Escape or the letter of one of its
    // buttons; Space for a message, a key that moves in a list for a list;
    // Escape alone for the notice of keys not used.
    static Answer answers(const QKeyEvent &key, const HeldBox &box)
    {
        if (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return Answer::None;
        if (box.notice)
            return Answer::None;   // Escape closes it (judge())
        const bool list = box.record->kind != BoxKind::Answered;
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return Answer::Key;
        case Qt::Key_Space:
            return list ? Answer::None : Answer::Key;
        default:
            if (movesInAList(key.key()))
                return list ? Answer::Key : Answer::None;
            break;
        }
        for (const QAbstractButton *button : box.box ? box.box->findChildren<QAbstractButton *>() : QList<QAbstractButton *>()) {
            const QKeySequence letter = QKeySequence::mnemonic(button->text());
            if (button->isVisibleTo(box.box) && button->isEnabled() && !letter.isEmpty() && letter[0].key() == key.key())
                return Answer::Letter;
        }
        return Answer::None;
    }

    // Whether `key` is held (and never used). A key press comes as a
    // shortcut override first, then as the press: both are judged as one,
    // also when the override's handling ran a box meanwhile (a refused date
    // the command key left), whose own keys are handled a loop deeper.
    bool holding(const QKeyEvent &key)
    {
        const int level = QThread::currentThread()->loopLevel();
        if (key.type() != QEvent::KeyRelease) {
            for (const JudgedOverride &judged : std::as_const(m_overrides)) {
                if (judged.level == level && judged.key == key.key() && key.type() == QEvent::KeyPress) {
                    const bool held = judged.held;
                    m_overrides.removeIf([level](const JudgedOverride &o) { return o.level >= level; });
                    return held;
                }
            }
            // One whose press never came (a shortcut took it).
            m_overrides.removeIf([level](const JudgedOverride &o) { return o.level >= level; });
        }
        const bool held = judge(key);
        if (key.type() == QEvent::ShortcutOverride)
            m_overrides.append({level, key.key(), held});
        return held;
    }

    // The keys decide, by the rule of HoldKeysTypedAhead (KeyboardHandoff.h);
    // a run held for a box, or ended with its answer, is spent. A key judged
    // before (`newKey` false: carried on) begins no run.
    bool judge(const QKeyEvent &key, bool newKey = true)
    {
        const bool counts = key.type() != QEvent::KeyRelease && !isModifierKey(key.key());
        const bool fresh = counts && newKey && startsRun(key);
        if (fresh) {
            m_run.spent.reset();
            m_run.answeredBox.reset();
            m_run.escaped = false;
        }
        if (m_draining && counts) {
            // Queued when the box opened: typed before it.
            m_run.boxId = m_boxes.isEmpty() ? 0 : m_boxes.last().id;
            m_run.answered = Answer::None;
            return m_run.held = true;
        }
        // Escape closes the notice once she can have read it, whatever she
        // typed before; the further Escapes of that run do nothing.
        if (key.key() == Qt::Key_Escape && (m_run.escaped || (noticeUp() && inSight(m_boxes.last(), key)))) {
            if (counts && !m_run.escaped) {
                // Nothing she typed before is held after it.
                m_run = Run{m_run.onDisplay, m_run.lastAt, m_run.lastArrived, 0, false, Answer::None, {}, {}, true};
                static_cast<QDialog *>(notice())->reject();
            }
            return true;
        }
        if (!m_boxes.isEmpty()) {
            HeldBox &box = m_boxes.last();
            // A list hers that has gone from sight (her choice closed it): what follows goes where it leaves the keyboard.
            if (box.hers && box.box && box.box->testAttribute(Qt::WA_WState_ExplicitShowHide) && !box.box->isVisible())
                return false;
            const auto typedAhead = counts ? std::exchange(box.typedAhead, nullptr) : nullptr;
            if (!fresh) {
                if (m_run.boxId == box.id) {
                    // After the key that answered a message nothing more is
                    // for it while it shows (once it has gone from sight, a
                    // run its key answered is carried on); a list takes the
                    // whole run that chooses.
                    const bool afterAnswer = counts && box.record->kind == BoxKind::Answered
                                             && (m_run.answered == Answer::Letter
                                                 || (m_run.answered == Answer::Key && box.box && box.box->isVisible()));
                    return m_run.held || afterAnswer || box.notice;
                }
                if (!counts)
                    return false;   // the release or modifier of a key not held
                // Typed on from before the box came: held, but for a first
                // key that takes the very code she typed.
                m_run.boxId = box.id;
                m_run.answered = typedAhead && typedAhead(key) ? Answer::Key : Answer::None;
                return m_run.held = m_run.answered == Answer::None;
            }
            m_run.boxId = box.id;
            m_run.answered = Answer::None;
            if (!inSight(box, key))
                return m_run.held = true;
            if (box.hers)
                return m_run.held = false;
            m_run.answered = answers(key, box);
            m_run.held = m_run.answered == Answer::None;
            // The notice goes at Escape whoever has the keyboard (hold()).
            return m_run.held || box.notice;
        }
        if (counts && m_run.answeredBox && m_run.answeredBox->fromWindow
            && (!m_run.answeredBox->origin || !m_run.answeredBox->origin->isVisible()))
            m_run.spent = std::exchange(m_run.answeredBox, nullptr);   // the answer closed her window
        m_run.boxId = 0;
        m_run.answered = Answer::None;
        return m_run.held = bool(m_run.spent);
    }

    // Counts a key held: for the box in front, or for the box whose going
    // ended its run (she is told at once, in the notice).
    void hold(const QKeyEvent &key)
    {
        const bool pressed = typedKey(key);
        if (!m_boxes.isEmpty() && m_run.boxId == m_boxes.last().id) {
            HeldBox &box = m_boxes.last();
            if (box.notice) {
                if (pressed && key.key() != Qt::Key_Escape)   // Escape closes it (judge())
                    ++box.record->after, showNotice(box.record);
            } else if (pressed && m_run.answered != Answer::None) {
                ++box.record->after;   // typed after the key that answered it, while it goes
            } else if (pressed) {
                ++box.record->held;
                box.record->typing = box.record->typing || answers(key, box) == Answer::None;
            }
        } else if (m_run.spent && pressed) {
            ++m_run.spent->after;
            showNotice(m_run.spent);
        }
    }

    // A box whose widget was deleted without being hidden has gone.
    void forgetGoneBoxes()
    {
        const auto gone = [this] {
            return std::find_if(m_boxes.cbegin(), m_boxes.cend(), [](const HeldBox &b) { return !b.box; });
        };
        for (auto box = gone(); box != m_boxes.cend(); box = gone())
            closeBox(box->id);
    }

    // A key no widget of its window took reaches the window itself, which
    // drops it (none of the program's windows types anything): typing that
    // goes nowhere is told, and so is a Return in a list that takes no
    // typing (outside a dialog, whose default button takes it).
    void reachedWindow(const QKeyEvent &key, QWidget *window, QWidget *firstReceiver)
    {
        const auto *list = qobject_cast<QComboBox *>(firstReceiver);
        const bool returnInAList = (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && list
                                   && !list->isEditable() && !qobject_cast<QDialog *>(window);
        if (key.type() != QEvent::KeyPress || m_wentNowhere
            || (!returnInAList && (key.text().isEmpty() || !key.text().at(0).isPrint()))
            || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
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
        // A key that waits goes behind the keys typed before it; a copy sent back, first again.
        const auto wait = [&](bool retry) {
            ourCopy ? m_waiting.prepend(*key) : m_waiting.append(*key);
            retry ? retryFeedSoon() : scheduleFeed();
            return true;
        };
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
            return wait(true);
        }
        if ((!ourCopy && (!m_waiting.isEmpty() || m_copyOut)) || !gateOpen() || covered(key->event))
            return wait(false);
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

    struct Passed { quint8 type; xcb_keycode_t detail; xcb_timestamp_t time; };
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
    struct JudgedOverride { int level, key; bool held; };   // level: of the event loops running
    QList<JudgedOverride> m_overrides;   // the shortcut overrides judged, for their key presses
    int m_nowhere = 0;              // keys in a row that went nowhere
    bool m_wentNowhere = false;     // the last key did
    const QWidget *m_nowhereIn = nullptr;   // compared only
    bool m_nowhereInDisplayBox = false;
    QElapsedTimer m_clock = [] { QElapsedTimer c; c.start(); return c; }();   // for keys not typed on the display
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
#ifdef DR_X11_FOCUS
    // The input focus set now: a client that holds it may hand it to
    // another of its windows; the window manager follows.
    if (xcb_connection_t *connection = x11Connection(); connection && window->internalWinId()) {
        const quint32 time = KeyCarrier::instance().lastInputTime();
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window->internalWinId()),
                            time ? time : XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
#endif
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
    return std::unique_ptr<HoldKeysTypedAhead>(
        new HoldKeysTypedAhead(qApp && window ? KeyCarrier::instance().openBox(window, BoxKind::Choosing, waiting) : 0));
}

std::unique_ptr<HoldKeysTypedAhead> HoldKeysTypedAhead::forList(QWidget *list,
                                                                std::function<bool(const QKeyEvent &)> takesTypedAhead)
{
    return std::unique_ptr<HoldKeysTypedAhead>(new HoldKeysTypedAhead(
        qApp && list ? KeyCarrier::instance().openBox(list, BoxKind::Opened, {}, std::move(takesTypedAhead)) : 0));
}

HoldKeysTypedAhead::~HoldKeysTypedAhead()
{
    if (!m_id)
        return;
    KeyCarrier::instance().closeBox(m_id);
    // What she typed and was not used is told before the work her answer
    // began goes on (it may raise a box of its own).
    KeyCarrier::instance().untilNoticeGone();
}

QWidget *keysNotUsedNotice()
{
    return qApp ? KeyCarrier::instance().notice() : nullptr;
}

void setNoteLine(std::function<void(const QString &)> show)
{
    noteLine().show = std::move(show);
}

void showNote(const QString &line)
{
    say(line);
}

QString lastNote()
{
    return noteLine().last;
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

