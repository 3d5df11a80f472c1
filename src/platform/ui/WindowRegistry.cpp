#include "platform/ui/WindowRegistry.h"

#include "platform/ui/OpenDialogs.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>

#include <algorithm>

namespace ui {

namespace {

// The area the sub-windows have: the viewport when the area is laid out,
// else what the area itself was given.
QSize roomOf(const QMdiArea *area)
{
    const QSize viewport = area->viewport()->size();
    return area->testAttribute(Qt::WA_WState_Visible) || area->testAttribute(Qt::WA_Resized) ? viewport : QSize();
}

// A new frame gets the window's own size plus its border, as far as the
// area shows: a window larger than the area would scroll it and hide part
// of itself. The window's minimum size still wins.
void sizeToArea(QMdiSubWindow *sub, QSize wanted, const QMdiArea *area)
{
    const QSize room = roomOf(area);
    if (room.isEmpty())
        return;
    const QSize frame = sub->sizeHint() - sub->widget()->sizeHint();
    QSize outer = wanted + frame.expandedTo(QSize(0, 0));
    outer = outer.boundedTo(room).expandedTo(sub->minimumSizeHint()).expandedTo(sub->minimumSize());
    sub->resize(outer);
}

// Moves a new frame back into the area where the placement left part of it
// outside (top-left corner first when it cannot fit at all).
void keepInArea(QMdiSubWindow *sub, const QMdiArea *area)
{
    if (sub->isMaximized() || sub->isMinimized())
        return;
    const QSize room = roomOf(area);
    if (room.isEmpty())
        return;
    QPoint at = sub->pos();
    at.setX(std::max(0, std::min(at.x(), room.width() - sub->width())));
    at.setY(std::max(0, std::min(at.y(), room.height() - sub->height())));
    if (at != sub->pos())
        sub->move(at);
}

} // namespace

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry registry;
    // No window it closes goes while a dialog opened from it runs.
    keepWindowsUnderOpenDialogs();
    return registry;
}

void WindowRegistry::setMainWindow(QWidget *mainWindow)
{
    m_main = mainWindow;
    if (mainWindow)
        track(mainWindow);
}

void WindowRegistry::setMdiArea(QMdiArea *area)
{
    m_mdi = area;
}

bool WindowRegistry::isGone(const Entry &e)
{
    // Qt clears WA_DeleteOnClose when it accepts the close and schedules the
    // deletion: from then on the window counts as unloaded.
    return !e.widget || (e.deleteOnClose && !e.widget->testAttribute(Qt::WA_DeleteOnClose));
}

QWidget *WindowRegistry::lookup(std::type_index type) const
{
    for (const Entry &e : m_entries) {
        if (e.type == type && !isGone(e))
            return e.widget.data();
    }
    return nullptr;
}

void WindowRegistry::add(std::type_index type, QWidget *w, bool deleteOnClose)
{
    m_entries.push_back({type, w, deleteOnClose});
    QObject::connect(w, &QObject::destroyed, [this](QObject *gone) { forget(gone); });
}

void WindowRegistry::track(QWidget *window)
{
    if (!window)
        return;
    for (const Entry &e : m_entries) {
        if (e.widget == window)
            return;
    }
    add(typeid(void), window, false);
}

void WindowRegistry::forget(QObject *w)
{
    // QPointer is already null here; also drop entries whose pointer went
    // stale some other way.
    std::erase_if(m_entries, [w](const Entry &e) { return e.widget.isNull() || e.widget.data() == w; });
}

QList<QWidget *> WindowRegistry::loadedWindows() const
{
    QList<QWidget *> list;
    if (m_main)
        list << m_main.data();
    for (const Entry &e : m_entries) {
        if (!isGone(e) && e.widget != m_main)
            list << e.widget.data();
    }
    return list;
}

void WindowRegistry::showModeless(QWidget *window)
{
    if (!window)
        return;
    if (!m_mdi) {
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    const bool added = !sub || sub->mdiArea() != m_mdi;
    // The frame shortens its caption to its title bar anew at each of the
    // hundred steps of its adding and showing: it takes it once shown.
    QString caption;
    if (added) {
        caption = window->windowTitle();
        window->setWindowTitle(QString());
        // What the window asked for: its own resize(), else its size hint.
        // Read before the frame takes it over.
        const QSize wanted = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
        sub = m_mdi->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A window that closes itself takes its frame along. Held as a
        // QObject: when the frame itself is being destroyed it deletes this
        // window while already past its QMdiSubWindow part, so the pointer
        // must not be cast back to it.
        QPointer<QObject> frame(sub);
        QObject::connect(window, &QObject::destroyed, sub, [frame] {
            if (QObject *f = frame.data())
                f->deleteLater();
        });
        if (wanted.isValid())
            sizeToArea(sub, wanted, m_mdi);
        // Choosing another window of the area and then this one again leaves
        // the main window active, so the window system tells this window
        // nothing: its frame does, as the window system would tell a window
        // of its own (a list read again when the nurse comes back to it).
        QPointer<QWidget> told(window);
        QObject::connect(sub, &QMdiSubWindow::windowStateChanged, window,
                         [told](Qt::WindowStates before, Qt::WindowStates now) {
                             const bool active = now.testFlag(Qt::WindowActive);
                             if (!told || active == before.testFlag(Qt::WindowActive))
                                 return;
                             QEvent activation(active ? QEvent::WindowActivate : QEvent::WindowDeactivate);
                             QCoreApplication::sendEvent(told.data(), &activation);
                         });
    }
    window->show();
    sub->show();
    if (added)
        keepInArea(sub, m_mdi);
    m_mdi->setActiveSubWindow(sub);
    // The main window's focus goes into the window just shown: the focus the
    // main window restores when it comes to the front again (after the dialog
    // that led here closes, say) decides which child is active.
    if (m_main && !sub->isAncestorOf(m_main->focusWidget())) {
        if (QWidget *inner = window->focusWidget())
            inner->setFocus();
        else
            sub->setFocus();
    }
    if (added)
        window->setWindowTitle(caption);
}

bool WindowRegistry::closeWindow(QWidget *w)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        return sub->close();
    return w->close();
}

void WindowRegistry::unloadWidget(QWidget *w)
{
    if (!w)
        return;
    QPointer<QWidget> guard(w);
    bool closed = false;
    try {
        closed = closeWindow(w);
    } catch (...) {
        return;
    }
    if (!closed || !guard)
        return;
    // A dialog (kept on close) goes too. Deleted later, not now: the caller
    // may be one of its own handlers.
    std::erase_if(m_entries, [w](const Entry &e) { return e.widget.data() == w; });
    w->deleteLater();
}

void WindowRegistry::unloadAll()
{
    // Copy first: closing one window may close or open others.
    std::vector<Entry> order = m_entries;
    QWidget *keep = m_main ? m_main.data() : (order.empty() ? nullptr : order.front().widget.data());
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (isGone(*it) || it->widget.data() == keep)
            continue;
        unloadWidget(it->widget.data());
    }
}

void SetProgressRange(QProgressBar *bar, int first, int last)
{
    if (!bar || last == 0)
        return;
    bar->setMinimum(0);
    bar->setMaximum(last - first + 1);
}

} // namespace ui
