#pragma once

// Header-only: the notice of keys not used, as the nurse meets it (the UI
// platform's tests use it too).

#include "platform/ui/KeyboardHandoff.h"
#include "support/WaitsOfThisTest.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace testsupport {

// What the notice `notice` says; empty when there is none.
inline QString keysNotUsedText(const QWidget *notice = ui::keysNotUsedNotice())
{
    const auto *text = notice ? notice->findChild<QLabel *>(QStringLiteral("lblNotUsed")) : nullptr;
    return text ? text->text() : QString();
}

enum class CloseBy { Escape, Click };

// Closes the notice as she does: Escape once she has read it (whatever she
// typed just before), or a click on OK.
inline void closeKeysNotUsed(QWidget *notice, CloseBy by)
{
    if (!notice)
        return;
    if (by == CloseBy::Click)
        QTest::mouseClick(notice->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    else
        QTest::keyClick(notice, Qt::Key_Escape);
}

// Runs `action` on the next notice of keys not used, from whatever event
// loop runs then (the one of the box whose going raised it), if one shows
// before the test ends.
inline void onKeysNotUsed(std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer(waitsOfThisTest());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action = std::move(action)] {
        if (QWidget *notice = ui::keysNotUsedNotice(); notice && notice->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(notice);
        }
    });
    timer->start();
}

// Reads the next notice into `told` and closes it with Escape.
inline void readAndCloseKeysNotUsed(QString &told)
{
    onKeysNotUsed([&told](QWidget *notice) {
        told = keysNotUsedText(notice);
        closeKeysNotUsed(notice, CloseBy::Escape);
    });
}

} // namespace testsupport
