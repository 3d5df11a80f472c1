/*
 * Turns a label on a frame into a button by filtering the label's mouse events. A left press
 * repaints the frame, a left release restores it and may emit clicked(); the events still reach
 * the label, because the filter returns false throughout.
 */
#include "dr_records/LabelButton.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace dr_records {

const QColor LabelButton::PressedColor = QColor(0, 0, 255);
const QColor LabelButton::FaceColor = QColor(0, 0, 160);

// Being a child of the label, this object is deleted together with it.
LabelButton::LabelButton(QLabel *label, QFrame *shape)
    : QObject(label), m_label(label), m_shape(shape)
{
    auto *layout = qobject_cast<QHBoxLayout *>(shape->layout());
    if (!layout) {
        layout = new QHBoxLayout(shape);
        layout->setContentsMargins(8, 4, 8, 4);
    }
    layout->addWidget(label, 0, Qt::AlignCenter);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    paint(FaceColor);
}

void LabelButton::paint(const QColor &color)
{
    // The QPointer turns null once the frame is deleted, which can happen before this object goes.
    if (!m_shape)
        return;
    QPalette pal = m_shape->palette();
    pal.setColor(QPalette::Window, color);
    m_shape->setPalette(pal);
    // Without auto-fill the palette's Window colour would not be painted on the child frame.
    m_shape->setAutoFillBackground(true);
}

bool LabelButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_label)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_label->isEnabled())
            paint(PressedColor);
        return false;
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton)
            return false;
        paint(FaceColor);
        // Qt sends the release to the label that took the press, even when the pointer has left
        // it. On a label 80 pixels wide, a release at x = 95 restores the colour but emits
        // nothing.
        if (m_label->isEnabled() && m_label->rect().contains(me->position().toPoint()))
            emit clicked();
        return false;
    }
    default:
        return false;
    }
}

QFrame *makeButtonShape(const QString &objectName, QWidget *parent)
{
    auto *shape = new QFrame(parent);
    shape->setObjectName(objectName);
    shape->setFrameShape(QFrame::Box);
    shape->setMinimumSize(90, 28);
    return shape;
}

} // namespace dr_records
