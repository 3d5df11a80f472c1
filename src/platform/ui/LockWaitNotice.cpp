#include "LockWaitNotice.h"

#include "platform/db/Connection.h"
#include "platform/ui/KeyboardHandoff.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace ui {

namespace {

QPointer<QWidget> &lastWaitingWindow()
{
    static QPointer<QWidget> window;
    return window;
}

constexpr qint64 noticeAfterMs = 500;   // a quicker wait shows nothing but the busy cursor
constexpr qint64 paintAfterMs = 100;    // a quicker wait only sleeps, as the save's own work paints nothing
const char *const runsWhileWaiting = "dr_runsWhileWaiting";

class LockWaitNotice : public QDialog {
public:
    LockWaitNotice(QWidget *asker, std::function<void()> stop) : QDialog(asker), m_stop(std::move(stop))
    {
        setObjectName(QStringLiteral("frmLockWait"));
        setWindowTitle(QStringLiteral("Waiting"));
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
        setWindowModality(Qt::ApplicationModal);
        setAttribute(Qt::WA_DeleteOnClose, false);

        lblWaiting = new QLabel(lockWaitText(), this);
        lblWaiting->setObjectName(QStringLiteral("lblWaiting"));
        QFont bold = lblWaiting->font();
        bold.setBold(true);
        lblWaiting->setFont(bold);
        lblWaited = new QLabel(this);
        lblWaited->setObjectName(QStringLiteral("lblWaited"));
        cmdStopWaiting = new QPushButton(QStringLiteral("Stop waiting"), this);
        cmdStopWaiting->setObjectName(QStringLiteral("cmdStopWaiting"));
        cmdStopWaiting->setToolTip(QStringLiteral("Nothing is saved; you can save again."));
        // Return or Space typed ahead of the notice must not stop the save:
        // only a click or Escape does.
        cmdStopWaiting->setAutoDefault(false);
        cmdStopWaiting->setDefault(false);
        cmdStopWaiting->setFocusPolicy(Qt::NoFocus);
        connect(cmdStopWaiting, &QPushButton::clicked, this, [this] { stopWaiting(); });

        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(cmdStopWaiting);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 14, 16, 12);
        layout->setSpacing(8);
        layout->addWidget(lblWaiting);
        layout->addWidget(lblWaited);
        layout->addLayout(buttons);
        setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
    }

    // The seconds waited, and the limit (0: none).
    void showWaited(qint64 waitedMs, qint64 limitMs)
    {
        const qint64 seconds = waitedMs / 1000;
        if (seconds == m_shownSeconds)
            return;
        m_shownSeconds = seconds;
        lblWaited->setText(limitMs > 0 ? QStringLiteral("Waited %1 s of at most %2 s.").arg(seconds).arg(limitMs / 1000)
                                       : QStringLiteral("Waited %1 s.").arg(seconds));
    }

    // Escape.
    void reject() override { stopWaiting(); }

    QLabel *lblWaiting;
    QLabel *lblWaited;
    QPushButton *cmdStopWaiting;

protected:
    // The close box stops waiting; the notice goes when the wait ends.
    void closeEvent(QCloseEvent *event) override
    {
        event->ignore();
        stopWaiting();
    }

private:
    void stopWaiting()
    {
        cmdStopWaiting->setEnabled(false);
        lblWaited->setText(QStringLiteral("Stopping: nothing is saved."));
        m_stop();
    }

    std::function<void()> m_stop;
    qint64 m_shownSeconds = -1;
};

// The lock-wait observer of the program's windows.
class LockWaitShower final : public QObject, public db::Connection::LockWaitObserver {
public:
    LockWaitShower()
    {
        m_wakeUp.setSingleShot(true);
        m_wakeUp.setTimerType(Qt::PreciseTimer);   // a moment is a millisecond at first
        m_wakeUp.setProperty(runsWhileWaiting, true);
    }
    ~LockWaitShower() override { delete m_notice; }

    void waitBegan() override
    {
        if (++m_depth > 1 || !onGuiThread())
            return;   // a wait inside a wait (another connection's): it only sleeps
        m_stop = false;
        m_moments = 0;
        QWidget *asker = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
        // A dialog that has just closed (the validation before a save) stands
        // for the window beneath it; none in front, the program's main window.
        while (asker && !asker->isVisible())
            asker = asker->parentWidget() ? asker->parentWidget()->window() : nullptr;
        m_asker = asker ? asker : mainWindow();
        lastWaitingWindow() = m_asker;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        qApp->installEventFilter(this);
    }

    bool waitAMoment(qint64 waitedMs, qint64 limitMs) override
    {
        if (m_depth > 1 || !onGuiThread()) {
            QThread::msleep(quint64(db::Connection::lockRetryAfterMs(std::numeric_limits<int>::max())));
            return !m_stop;
        }
        if (!m_notice && !m_stop && waitedMs >= noticeAfterMs)
            showNotice();
        if (m_notice)
            m_notice->showWaited(waitedMs, limitMs);
        // Paint and the timers the filter lets through; keys and clicks only
        // once the notice is there to take its own (it blocks the others).
        // The moment ends with the first events after the one now due, or
        // when the wake-up fires; blocking there also sends the drawing to
        // the screen.
        const qint64 momentMs = db::Connection::lockRetryAfterMs(m_moments++);
        // Another station's save holds the lock for a few milliseconds: the
        // windows are not painted in the middle of this one for so short a
        // wait (nor the busy cursor shown), as they are not while it works.
        if (!m_notice && waitedMs + momentMs < paintAfterMs) {
            QThread::usleep(quint64(momentMs * 1000));
            return !m_stop;
        }
        QElapsedTimer moment;
        moment.start();
        const QEventLoop::ProcessEventsFlags flags =
            m_notice ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
        m_wakeUp.start(int(momentMs));
        try {
            QCoreApplication::processEvents(flags);
            if (!m_stop && m_wakeUp.isActive())
                QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
        } catch (...) {
            // A handler's failure must not cross the database's frames.
        }
        m_wakeUp.stop();
        // An event that ended the moment early (a timer held back until the
        // wait is over fires again and again) is no reason to try the lock
        // at once: the rest of the moment is slept, so the wait never spins.
        const qint64 leftUs = momentMs * 1000 - moment.nsecsElapsed() / 1000;
        if (!m_stop && leftUs > 0)
            QThread::usleep(quint64(leftUs));
        return !m_stop;
    }

    void waitEnded() override
    {
        if (--m_depth > 0 || !onGuiThread())
            return;
        qApp->removeEventFilter(this);
        // Gone at once (no event loop may run before the program's next
        // message): the wait's end comes from the database, never from the
        // notice's own handlers.
        delete m_notice;
        QGuiApplication::restoreOverrideCursor();
        m_asker = nullptr;
        replayHeldEvents();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Timer:
            return !mayRun(watched);
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ActivationChange:
        case QEvent::FocusAboutToChange:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // A window activated meanwhile (the one beneath a validation
            // that just closed) reads on its activation; a box that loses
            // the keyboard checks its code: they learn of it once the
            // statement is done, in the order it happened.
            if (watched->isWidgetType() && !withinNotice(watched)) {
                const auto reason = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut
                        || event->type() == QEvent::FocusAboutToChange
                    ? static_cast<QFocusEvent *>(event)->reason()
                    : Qt::OtherFocusReason;
                m_held.push_back({watched, event->type(), reason});
                return true;
            }
            break;
        case QEvent::Close:
            // Nothing closes while a save waits (the notice blocks the close
            // boxes once it shows; before that the window manager's reaches here).
            if (watched->isWidgetType() && !withinNotice(watched)) {
                event->ignore();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    static bool stillTrue(const QWidget *widget, QEvent::Type type)
    {
        // A window of the main window's area is told by the area, not by its activation.
        switch (type) {
        case QEvent::WindowActivate:
            return !widget->isWindow() || widget->isActiveWindow();
        case QEvent::WindowDeactivate:
            return !widget->isWindow() || !widget->isActiveWindow();
        case QEvent::FocusIn:
            return widget->hasFocus();
        case QEvent::FocusOut:
            return !widget->hasFocus();
        default:
            return true;
        }
    }

    static QWidget *mainWindow()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow *>(window) && window->isVisible())
                return window;
        return nullptr;
    }

    static bool onGuiThread()
    {
        return qobject_cast<QApplication *>(QCoreApplication::instance())
            && QThread::currentThread() == QCoreApplication::instance()->thread();
    }

    bool withinNotice(const QObject *object) const
    {
        for (; object; object = object->parent())
            if (object == m_notice)
                return true;
        return false;
    }

    // A timer event: the program's QTimers (the polls, a blink, a window's
    // delayed step) wait, unless marked runWhileWaiting or the notice's: the
    // timer stays armed and fires once the wait is over. Qt's own timers (a
    // cursor's blink, a list's layout) and the single-shot calls, like the
    // posted calls, run (the dialog placement's steps for the notice).
    bool mayRun(const QObject *receiver) const
    {
        if (!qobject_cast<const QTimer *>(receiver))
            return true;
        return receiver->property(runsWhileWaiting).toBool() || withinNotice(receiver);
    }

    // The activation and focus events held back during the wait, sent from
    // the event loop once the waiting statement's handler is done: those
    // still true then (a window activated meanwhile and left again since
    // hears of neither).
    void replayHeldEvents()
    {
        if (m_held.empty())
            return;
        QMetaObject::invokeMethod(
            this,
            [held = std::exchange(m_held, {})] {
                for (const HeldEvent &e : held) {
                    auto *widget = qobject_cast<QWidget *>(e.receiver.data());
                    if (!widget || !stillTrue(widget, e.type))
                        continue;
                    if (e.type == QEvent::FocusIn || e.type == QEvent::FocusOut || e.type == QEvent::FocusAboutToChange) {
                        QFocusEvent focus(e.type, e.reason);
                        QCoreApplication::sendEvent(e.receiver, &focus);
                    } else {
                        QEvent event(e.type);
                        QCoreApplication::sendEvent(e.receiver, &event);
                    }
                }
            },
            Qt::QueuedConnection);
    }

    void showNotice()
    {
        m_notice = new LockWaitNotice(m_asker && m_asker->isVisible() ? m_asker.data() : nullptr, [this] { m_stop = true; });
        m_notice->show();
        m_notice->raise();
        m_notice->activateWindow();
        // The hourglass beside the arrow: the notice's button may be clicked.
        QGuiApplication::changeOverrideCursor(Qt::BusyCursor);
    }

    int m_depth = 0;
    int m_moments = 0;   // of the wait under way
    bool m_stop = false;
    struct HeldEvent {
        QPointer<QObject> receiver;
        QEvent::Type type;
        Qt::FocusReason reason;
    };

    QPointer<QWidget> m_asker;
    QPointer<LockWaitNotice> m_notice;
    std::vector<HeldEvent> m_held;
    QTimer m_wakeUp;   // ends a moment in which nothing happens
};

} // namespace

void showLockWaits()
{
    db::Connection::setLockWaitObserver(std::make_shared<LockWaitShower>());
}

void runWhileWaiting(QTimer *timer)
{
    if (timer)
        timer->setProperty(runsWhileWaiting, true);
}

QString lockWaitText()
{
    return QStringLiteral("Another workstation is saving\u2026 waiting");
}

QWidget *windowThatWaited() { return lastWaitingWindow(); }

} // namespace ui
