#pragma once

// Runs `action` on the next modal window that opens over `under` (nullptr:
// over none), from the event loop of whatever runs then: the window a
// modal window opens, a list a modal window opens, and so on down.

#include "support/WaitsOfThisTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace screentest {

inline void onModalOver(QWidget *under, std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer(testsupport::waitsOfThisTest());
    QElapsedTimer clock;
    clock.start();
    timer->setInterval(10);
    QPointer<QWidget> below(under);
    const bool overNone = under == nullptr;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, below, overNone, action = std::move(action)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && (overNone || modal != below.data())) {
            timer->stop();
            timer->deleteLater();
            action(modal);
            return;
        }
        if (clock.elapsed() > 10000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no window opened";
        }
    });
    timer->start();
}

} // namespace screentest
