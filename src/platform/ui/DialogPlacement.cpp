#include "platform/ui/DialogPlacement.h"

#include <QApplication>
#include <QDialog>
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

    // Centres `dialog` for the showing that starts now.
    void placeForShowing(QWidget *dialog)
    {
        QWidget *asker = askerOf(dialog);
        m_around = asker ? asker->frameGeometry() : QRect();
        m_room = workArea(asker ? asker : dialog);
        m_settling.start();
        m_replacements = 0;
        m_placement = Placement::Undecided;
        const QPoint placed = centre(dialog);
        // The dialog's own show handling may still change its size: centre
        // it again once that is done, unless it placed itself meanwhile.
        QTimer::singleShot(0, dialog, [this, dialog, placed] {
            if (!dialog->isVisible())
                return;
            m_placement = dialog->pos() == placed ? Placement::Centred : Placement::Own;
            if (m_placement == Placement::Centred)
                centre(dialog);
        });
        // Its frame is known once the window manager has framed it.
        for (int ms : {150, 600})
            QTimer::singleShot(ms, dialog, [this, dialog] { keepPlaced(dialog); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = static_cast<QWidget *>(watched);
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && m_settling.isValid()
            && m_settling.elapsed() < 2000) {
            keepPlaced(dialog);
            return false;
        }
        if (event->type() == QEvent::Show && !event->spontaneous())
            placeForShowing(dialog);
        return false;
    }

private:
    // Where the frame of `dialog` belongs: centred on the asker (on the
    // room when there is none), inside the room.
    QRect wanted(const QWidget *dialog) const
    {
        QRect frame = dialog->frameGeometry();
        frame.moveCenter(m_around.isValid() ? m_around.center() : m_room.center());
        return m_room.isValid() ? keptInside(frame, m_room) : frame;
    }

    QPoint centre(QWidget *dialog)
    {
        const QRect frame = wanted(dialog);
        if (m_room.isValid()) {
            // A dialog taller or wider than the room is made to fit (its
            // layout's minimum still holds).
            const QSize border = dialog->frameGeometry().size() - dialog->size();
            const QSize inner = frame.size() - border;
            if (inner.width() < dialog->width() || inner.height() < dialog->height())
                dialog->resize(inner.expandedTo(dialog->minimumSize()));
        }
        moveFrameTo(dialog, frame.topLeft());
        return dialog->pos();
    }

    static void moveFrameTo(QWidget *dialog, const QPoint &frameTopLeft)
    {
        const QPoint offset = dialog->pos() - dialog->frameGeometry().topLeft();
        dialog->move(frameTopLeft + offset);
    }

    // While the dialog settles on screen the window manager frames and maps
    // it, and may put it somewhere of its own choosing (a corner of the
    // screen): it goes back where it belongs. Its frame, once added, is
    // kept inside the room. Not while the nurse drags it.
    void keepPlaced(QWidget *dialog)
    {
        if (m_placement == Placement::Undecided || !dialog->isVisible()
            || QGuiApplication::mouseButtons() != Qt::NoButton)
            return;
        const QRect frame = dialog->frameGeometry();
        // A dialog that placed itself keeps its place, inside the room.
        const QRect target = m_placement == Placement::Centred ? wanted(dialog)
                             : m_room.isValid()                 ? keptInside(frame, m_room)
                                                                : frame;
        if ((frame.topLeft() - target.topLeft()).manhattanLength() <= 2)
            return;
        // A window manager that insists wins after a few tries.
        if (++m_replacements > 8)
            return;
        moveFrameTo(dialog, target.topLeft());
    }

    // Undecided until the dialog's own show handling is done.
    enum class Placement { Undecided, Centred, Own };

    QRect m_around;
    QRect m_room;
    QElapsedTimer m_settling;
    int m_replacements = 0;
    Placement m_placement = Placement::Undecided;
};

CentreOnAsker *installPlacer(QWidget *dialog)
{
    static const char *const installed = "centredOnAsker";
    if (!dialog || dialog->property(installed).toBool())
        return nullptr;
    dialog->setProperty(installed, true);
    auto *placer = new CentreOnAsker(dialog);
    dialog->installEventFilter(placer);
    return placer;
}

// Places every dialog the program shows, whoever made it (a message box, a
// dialog on the stack): the first showing of each is caught here, later
// ones by the dialog's own filter.
class PlaceEveryDialog : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType())
            return false;
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (!dialog || !dialog->isWindow() || dialog->windowType() == Qt::SplashScreen
            || dialog->windowType() == Qt::Popup)
            return false;
        if (CentreOnAsker *placer = installPlacer(dialog))
            placer->placeForShowing(dialog);
        return false;
    }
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
    installPlacer(dialog);
}

void centreEveryDialog()
{
    static QPointer<PlaceEveryDialog> filter;
    if (filter || !qApp)
        return;
    filter = new PlaceEveryDialog(qApp);
    qApp->installEventFilter(filter);
}

} // namespace ui
