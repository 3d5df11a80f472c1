#pragma once

// The nurse who stops waiting for another workstation's save: while it
// lives, "Stop waiting" is clicked on the notice of a wait for a lock as
// soon as the notice shows (ui::showLockWaits() must be installed).
//
//   testsupport::StopWaitingWhenAsked stop;
//   window.cmdSave->click();   // waits, is stopped, stores nothing

#include "platform/ui/LockWaitNotice.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace testsupport {

class StopWaitingWhenAsked {
public:
    StopWaitingWhenAsked()
    {
        m_timer.setInterval(20);
        ui::runWhileWaiting(&m_timer);   // it ticks while the save waits
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String("frmLockWait") && w->isVisible()) {
                    w->findChild<QPushButton *>(QStringLiteral("cmdStopWaiting"))->click();
                    m_stopped = true;
                    return;
                }
            }
        });
        m_timer.start();
    }
    StopWaitingWhenAsked(const StopWaitingWhenAsked &) = delete;
    StopWaitingWhenAsked &operator=(const StopWaitingWhenAsked &) = delete;

    // "Stop waiting" was clicked.
    bool stopped() const { return m_stopped; }

private:
    QTimer m_timer;
    bool m_stopped = false;
};

} // namespace testsupport
