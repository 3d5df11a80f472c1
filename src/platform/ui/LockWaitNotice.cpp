#include "LockWaitNotice.h"

#include "platform/db/Connection.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace ui {

namespace {

QPointer<QWidget> &lastWaitingWindow()
{
    static QPointer<QWidget> window;
    return window;
}

constexpr qint64 noticeAfterMs = 500;   // a quicker wait shows nothing but the busy cursor
constexpr qint64 momentMs = 25;         // the lock is tried again after each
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
    ~LockWaitShower() override { delete m_notice; }

    void waitBegan() override
    {
        if (++m_depth > 1 || !onGuiThread())
            return;   // a wait inside a wait (another connection's): it only sleeps
        m_stop = false;
        m_asker = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
        lastWaitingWindow() = m_asker;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        qApp->installEventFilter(this);
    }

    bool waitAMoment(qint64 waitedMs, qint64 limitMs) override
    {
        QElapsedTimer moment;
        moment.start();
        if (m_depth == 1 && onGuiThread()) {
            if (!m_notice && !m_stop && waitedMs >= noticeAfterMs)
                showNotice();
            if (m_notice)
                m_notice->showWaited(waitedMs, limitMs);
            // Paint, timers allowed by the filter; keys and clicks only once
            // the notice is there to take its own (the others it blocks).
            try {
                QCoreApplication::processEvents(m_notice ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
            } catch (...) {
                // A handler's failure must not cross the database's frames.
            }
        }
        if (!m_stop && moment.elapsed() < momentMs)
            QThread::msleep(static_cast<unsigned long>(momentMs - moment.elapsed()));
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
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Timer:
            return !mayRun(watched);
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

    void showNotice()
    {
        QWidget *asker = m_asker && m_asker->isVisible() ? m_asker.data() : nullptr;
        m_notice = new LockWaitNotice(asker, [this] { m_stop = true; });
        m_notice->show();
        m_notice->raise();
        m_notice->activateWindow();
        // The hourglass beside the arrow: the notice's button may be clicked.
        QGuiApplication::changeOverrideCursor(Qt::BusyCursor);
    }

    int m_depth = 0;
    bool m_stop = false;
    QPointer<QWidget> m_asker;
    QPointer<LockWaitNotice> m_notice;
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
