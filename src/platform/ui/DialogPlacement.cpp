#include "platform/ui/DialogPlacement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

QWidget *askerOf(const QWidget *dialog)
{
    for (QWidget *candidate : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (candidate && candidate != dialog && candidate->isVisible())
            return candidate;
    }
    QWidget *parent = dialog->parentWidget();
    return parent && parent->window()->isVisible() ? parent->window() : nullptr;
}

// Fits `frame` into `room`: no larger than it, moved inside it.
QRect keptInside(QRect frame, const QRect &room)
{
    frame.setWidth(qMin(frame.width(), room.width()));
    frame.setHeight(qMin(frame.height(), room.height()));
    frame.moveLeft(qMax(room.left(), qMin(frame.left(), room.right() - frame.width() + 1)));
    frame.moveTop(qMax(room.top(), qMin(frame.top(), room.bottom() - frame.height() + 1)));
    return frame;
}

class CentreOnAsker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = static_cast<QWidget *>(watched);
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && m_settling.isValid()
            && m_settling.elapsed() < 2000) {
            keepInside(dialog);
            return false;
        }
        if (event->type() != QEvent::Show || event->spontaneous())
            return false;
        QWidget *asker = askerOf(dialog);
        const QRect around = asker ? asker->frameGeometry() : QRect();
        m_room = workArea(asker ? asker : dialog);
        m_settling.start();
        const QPoint placed = centre(dialog, around, m_room);
        // The dialog's own show handling may still change its size: centre
        // it again once that is done, unless it placed itself meanwhile.
        QTimer::singleShot(0, dialog, [this, dialog, around, placed] {
            if (dialog->isVisible() && dialog->pos() == placed)
                centre(dialog, around, m_room);
        });
        // Its frame is known once the window manager has framed it.
        for (int ms : {150, 600})
            QTimer::singleShot(ms, dialog, [this, dialog] { keepInside(dialog); });
        return false;
    }

private:
    static QPoint centre(QWidget *dialog, const QRect &around, const QRect &room)
    {
        QRect frame = dialog->frameGeometry();
        frame.moveCenter(around.isValid() ? around.center() : room.center());
        if (room.isValid()) {
            frame = keptInside(frame, room);
            // A dialog taller or wider than the room is made to fit (its
            // layout's minimum still holds).
            const QSize border = dialog->frameGeometry().size() - dialog->size();
            const QSize inner = frame.size() - border;
            if (inner.width() < dialog->width() || inner.height() < dialog->height())
                dialog->resize(inner.expandedTo(dialog->minimumSize()));
        }
        dialog->move(frame.topLeft());
        return dialog->pos();
    }

    // The window manager adds its title bar only once the dialog is on
    // screen: the frame is then moved back inside the room.
    void keepInside(QWidget *dialog)
    {
        if (!m_room.isValid() || !dialog->isVisible())
            return;
        const QRect frame = dialog->frameGeometry();
        const QRect inside = keptInside(frame, m_room);
        if (inside.topLeft() != frame.topLeft())
            dialog->move(dialog->pos() + (inside.topLeft() - frame.topLeft()));
    }

    QRect m_room;
    QElapsedTimer m_settling;
};

} // namespace

QRect workArea(const QWidget *widget)
{
    if (!widget)
        return QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
    const QWidget *window = widget->window();
    QScreen *screen = window->screen();
    const QRect screenRoom = screen ? screen->availableGeometry() : QRect();
    // Of a main window, what lies between its menus and toolbars and its
    // status bar; a dialog there leaves the menu bar in sight.
    if (auto *main = qobject_cast<const QMainWindow *>(window); main && main->isVisible() && main->centralWidget()) {
        const QWidget *central = main->centralWidget();
        const QRect area(central->mapToGlobal(QPoint(0, 0)), central->size());
        return screenRoom.isValid() ? area.intersected(screenRoom) : area;
    }
    // A dialog keeps the room of the window it belongs to.
    if (QWidget *parent = window->parentWidget(); parent && parent->window()->isVisible())
        return workArea(parent->window());
    return screenRoom;
}

void centreOnAsker(QWidget *dialog)
{
    static const char *const installed = "centredOnAsker";
    if (!dialog || dialog->property(installed).toBool())
        return;
    dialog->setProperty(installed, true);
    dialog->installEventFilter(new CentreOnAsker(dialog));
}

} // namespace ui
