#pragma once

// Where a window's frame went at each of its moves: installed as an event
// filter on the window watched.

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QWidget>

namespace testsupport {

struct MoveLog : QObject {
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move)
            framesAt << static_cast<QWidget *>(watched)->frameGeometry().topLeft();
        return false;
    }
    QList<QPoint> framesAt;
};

} // namespace testsupport
