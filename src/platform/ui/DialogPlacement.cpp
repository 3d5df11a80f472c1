#include "platform/ui/DialogPlacement.h"

#include "platform/ui/KeyboardHandoff.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

// The screen's part free of task bars and docks, where every window lies.
QRect screenRoom(const QWidget *widget)
{
    QScreen *screen = widget ? widget->window()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// What the window manager adds round the window (title bar, border); none
// before it has framed the window.
QSize border(const QWidget *window)
{
    return (window->frameGeometry().size() - window->size()).expandedTo(QSize(0, 0));
}

bool fillsItsScreen(const QWidget *window)
{
    return window->isMaximized() || window->isFullScreen();
}

// The width a window needs for its caption to read whole in its title bar.
int captionWidth(const QWidget *window)
{
    QFont font = QApplication::font();
    font.setBold(true);   // title bars draw their text bold
    // The icon and the three title buttons take about this much.
    constexpr int chrome = 120;
    return QFontMetrics(font).horizontalAdvance(window->windowTitle()) + chrome;
}

// A message box sizes itself to its layout whenever it lays itself out: a
// blank row across its layout makes the layout (and the box) `width` wide.
void widenMessageBox(QMessageBox &box, int width)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    const int inner = qMax(0, width - margins.left() - margins.right());
    static const char *const rowKept = "captionRow";
    const QVariant row = box.property(rowKept);
    if (QLayoutItem *kept = row.isValid() ? grid->itemAtPosition(row.toInt(), 0) : nullptr; kept && kept->spacerItem()) {
        kept->spacerItem()->changeSize(inner, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    } else {
        const int last = grid->rowCount();
        grid->addItem(new QSpacerItem(inner, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), last, 0, 1,
                      qMax(1, grid->columnCount()));
        box.setProperty(rowKept, last);
    }
    grid->invalidate();
}

// Widens `window` to its caption's width, as far as the screen allows: the
// window manager cuts a caption wider than the window ("Confi... ation"). A
// message box fixes its own size as it shows; it is widened as fixed. A
// window its own code gave a fixed width keeps it.
void fitCaption(QWidget *window)
{
    if (window->windowTitle().isEmpty())
        return;
    const QRect screen = screenRoom(window);
    int width = captionWidth(window);
    if (screen.isValid())
        width = qMin(width, screen.width() - border(window).width());
    if (window->width() >= width && !qobject_cast<QMessageBox *>(window))
        return;
    if (auto *box = qobject_cast<QMessageBox *>(window))
        widenMessageBox(*box, width);
    else if (window->maximumWidth() > window->width())
        window->resize(qMin(width, window->maximumWidth()), window->height());
}

const char *const handsBackEarly = "handsKeyboardBackEarly";

class PlaceOnScreen : public QObject {
public:
    using QObject::QObject;

    // Places `dialog` for the showing that starts now.
    void placeForShowing(QWidget *dialog)
    {
        QWidget *asker = askerOf(dialog);
        m_asker = asker;
        // The keyboard goes back as the dialog starts to go, before its
        // window leaves the screen: a key typed the moment it went reached
        // no window of the program (the display hands the keyboard to
        // whatever lies under the pointer) and was lost.
        if (QWindow *window = dialog->windowHandle(); window && !window->property(handsBackEarly).toBool()) {
            window->setProperty(handsBackEarly, true);
            connect(window, &QWindow::visibleChanged, this, [this, dialog](bool visible) {
                if (!visible && dialog->isModal() && m_asker && m_asker->isVisible())
                    giveKeyboardTo(m_asker);
            });
        }
        // Asked to be maximised: it fills the screen, also where the window
        // manager will not maximise it (a dialog of a fixed size) or there
        // is none.
        m_fillsScreen = fillsItsScreen(dialog);
        m_around = asker ? asker->frameGeometry() : QRect();
        m_settling.start();
        m_framed = !border(dialog).isEmpty();
        m_replacements = 0;
        m_placement = Placement::Undecided;
        fitCaption(dialog);
        const QPoint placed = place(dialog);
        // The dialog's own show handling may still change its size (a
        // message box fixes its size as it shows): place it again once that
        // is done, unless it placed itself meanwhile.
        QTimer::singleShot(0, dialog, [this, dialog, placed] {
            if (!dialog->isVisible())
                return;
            if (m_fillsScreen) {
                m_placement = Placement::Placed;
                return;
            }
            m_placement = dialog->pos() == placed ? Placement::Placed : Placement::Own;
            fitCaption(dialog);
            if (m_placement == Placement::Placed)
                place(dialog);
        });
        // Its frame is known once the window manager has framed it.
        for (int ms : {150, 600})
            QTimer::singleShot(ms, dialog, [this, dialog] { keepPlaced(dialog); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            if (settling(dialog))
                keepPlaced(dialog);
            break;
        case QEvent::Show:
            if (!event->spontaneous())
                placeForShowing(dialog);
            break;
        case QEvent::Hide:
            if (!event->spontaneous())
                handKeyboardBack(dialog);
            break;
        case QEvent::WindowTitleChange:
            if (dialog->isVisible())
                fitCaption(dialog);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Whether the window manager may still be placing the dialog: two
    // seconds from its showing, and again from when the window manager
    // framed it (on a busy machine that may come later).
    bool settling(const QWidget *dialog)
    {
        if (!m_settling.isValid())
            return false;
        if (!m_framed && !border(dialog).isEmpty()) {
            m_framed = true;
            m_settling.start();
        }
        return m_settling.elapsed() < 2000;
    }

    // Where the dialog may lie: the work area of the window that asked for
    // it (below a main window's menus and toolbar), or, for a dialog that
    // does not fit there even at its smallest or that fills its screen, the
    // screen's free part, so that its commands are always in sight.
    QRect room(const QWidget *dialog) const
    {
        const QWidget *owner = m_asker ? m_asker.data() : dialog;
        const QRect screen = screenRoom(owner);
        if (m_fillsScreen)
            return screen;
        const QRect work = workArea(owner);
        if (!work.isValid())
            return screen;
        const QSize smallest = dialog->minimumSizeHint().expandedTo(dialog->minimumSize()) + border(dialog);
        if (smallest.width() > work.width() || smallest.height() > work.height())
            return screen;
        return work;
    }

    // Where the frame of `dialog` belongs: centred on the asker (on the
    // room when there is none), inside the room; a maximised dialog fills
    // the room.
    QRect wanted(const QWidget *dialog, const QRect &room) const
    {
        if (m_fillsScreen && room.isValid())
            return room;
        QRect frame = dialog->frameGeometry();
        frame.moveCenter(m_around.isValid() ? m_around.center() : room.center());
        return room.isValid() ? keptInside(frame, room) : frame;
    }

    QPoint place(QWidget *dialog)
    {
        const QRect room = this->room(dialog);
        const QRect frame = wanted(dialog, room);
        if (room.isValid()) {
            // A dialog taller or wider than the room is made to fit (its
            // layout's minimum still holds); a maximised one as large as it.
            const QSize inner = frame.size() - border(dialog);
            if (m_fillsScreen ? inner != dialog->size()
                              : inner.width() < dialog->width() || inner.height() < dialog->height())
                dialog->resize(m_fillsScreen ? inner : inner.expandedTo(dialog->minimumSize()));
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
        const QRect room = this->room(dialog);
        // One the window manager maximised is left to it.
        if (m_fillsScreen && (!room.isValid() || frame == room))
            return;
        // A dialog that placed itself keeps its place, inside the room.
        const QRect target = m_placement == Placement::Placed ? wanted(dialog, room)
                             : room.isValid()                  ? keptInside(frame, room)
                                                               : frame;
        if ((frame.topLeft() - target.topLeft()).manhattanLength() <= 2 && frame.size() == target.size())
            return;
        // A window manager that insists wins after a few tries.
        if (++m_replacements > 8)
            return;
        if (frame.size() != target.size())
            dialog->resize((target.size() - border(dialog)).expandedTo(dialog->minimumSize()));
        moveFrameTo(dialog, target.topLeft());
    }

    // A modal dialog that closes gives the keyboard back to the window it
    // was opened from (the modal window beneath it, else its asker), so that
    // what the nurse types on lands there, whatever the window manager does.
    void handKeyboardBack(QWidget *dialog)
    {
        if (!dialog->isModal())
            return;
        QWidget *back = QApplication::activeModalWidget();
        if (!back || back == dialog)
            back = m_asker;
        if (!back && dialog->parentWidget())
            back = dialog->parentWidget()->window();
        if (!back || back == dialog || !back->isVisible())
            return;
        // Another window has taken the keyboard already.
        if (QWidget *active = QApplication::activeWindow(); active && active != dialog && active != back->window())
            return;
        forwardKeysAfterClose(dialog, back);
        giveKeyboardTo(back);
    }

    // Undecided until the dialog's own show handling is done.
    enum class Placement { Undecided, Placed, Own };

    QPointer<QWidget> m_asker;
    bool m_fillsScreen = false;
    QRect m_around;
    QElapsedTimer m_settling;
    bool m_framed = false;
    int m_replacements = 0;
    Placement m_placement = Placement::Undecided;
};

PlaceOnScreen *installPlacer(QWidget *dialog)
{
    static const char *const installed = "placedOnScreen";
    if (!dialog || dialog->property(installed).toBool())
        return nullptr;
    dialog->setProperty(installed, true);
    watchKeyboardHandoff();
    auto *placer = new PlaceOnScreen(dialog);
    dialog->installEventFilter(placer);
    return placer;
}

// Places every dialog the program shows, whoever made it (a message box, a
// dialog on the stack): its placer is installed at its first showing, and
// places that showing and the later ones.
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
        // The placer's own filter, installed now, sees this showing too.
        installPlacer(dialog);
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
    // Its keyboard hand-off sees every dialog open, from the first.
    watchKeyboardHandoff();
}

} // namespace ui
