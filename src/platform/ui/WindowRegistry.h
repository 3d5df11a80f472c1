#pragma once

#include "platform/ui/DialogPlacement.h"

#include <QDialog>
#include <QList>
#include <QMdiArea>
#include <QPointer>
#include <QWidget>

#include <type_traits>
#include <typeindex>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QProgressBar;

namespace ui {

// The program's list of loaded windows: each window class has one default
// instance, created on first use and forgotten when it is destroyed.
//
// Ownership and lifetime:
//  - a modeless window (not a QDialog) is created without a parent and gets
//    WA_DeleteOnClose: closing it unloads it at once (the next window<W>()
//    is a new one, even before the old one is deleted); show it with
//    showModeless(). Do not clear WA_DeleteOnClose on such a window;
//  - a dialog is created with the main window as parent and is NOT deleted
//    on close, so its caller can read its results after exec(); it stays
//    loaded (same instance next time) until unload<W>() or unloadAll().
class WindowRegistry {
public:
    static WindowRegistry &instance();

    // The main window is the first loaded window and is never unloaded by
    // unloadAll(); its MDI area (if any) holds the modeless windows.
    void setMainWindow(QWidget *mainWindow);
    QWidget *mainWindow() const { return m_main; }
    void setMdiArea(QMdiArea *area);
    QMdiArea *mdiArea() const { return m_mdi; }

    template <class W> W &window();
    template <class W> W *find() const { return static_cast<W *>(lookup(typeid(W))); }
    template <class W> bool isLoaded() const { return lookup(typeid(W)) != nullptr; }
    // Closes and destroys the default instance (nothing when not loaded, or
    // when it refuses to close).
    template <class W> void unload() { unloadWidget(lookup(typeid(W))); }

    // Adds a window made elsewhere (a report preview, say) to the list so
    // that unloadAll() closes it too; forgotten when destroyed.
    void track(QWidget *window);

    // Shows `window` as a sub-window of the MDI area (top-level when no area
    // is registered) and brings it to the front. A window that is already
    // in the area is just activated.
    void showModeless(QWidget *window);

    // Closes every loaded window but the main one, the last loaded first.
    // A window that refuses to close (or throws) is left as it is; so is a
    // window a dialog or list opened from it keeps open (OpenDialogs.h).
    void unloadAll();

    // The loaded windows in load order (main window first when set).
    QList<QWidget *> loadedWindows() const;
    int loadedCount() const { return int(loadedWindows().size()); }

private:
    WindowRegistry() = default;
    struct Entry {
        std::type_index type;
        QPointer<QWidget> widget;
        bool deleteOnClose;   // set by us; cleared by Qt once a close was accepted
    };
    static bool isGone(const Entry &e);

    QWidget *lookup(std::type_index type) const;
    void add(std::type_index type, QWidget *w, bool deleteOnClose);
    void forget(QObject *w);
    void unloadWidget(QWidget *w);
    static bool closeWindow(QWidget *w);

    std::vector<Entry> m_entries;
    QPointer<QWidget> m_main;
    QPointer<QMdiArea> m_mdi;
};

template <class W>
W &WindowRegistry::window()
{
    static_assert(std::is_base_of_v<QWidget, W>, "windows are widgets");
    if (QWidget *existing = lookup(typeid(W)))
        return *static_cast<W *>(existing);
    QWidget *parent = nullptr;
    if constexpr (std::is_base_of_v<QDialog, W>)
        parent = m_main;
    W *w = nullptr;
    if constexpr (std::is_constructible_v<W, QWidget *>)
        w = new W(parent);
    else
        w = new W();
    constexpr bool modeless = !std::is_base_of_v<QDialog, W>;
    if constexpr (modeless) {
        w->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        centreOnAsker(w);
    }
    add(typeid(W), w, modeless);
    return *w;
}

// Short forms of the registry's members.
template <class W> W &window() { return WindowRegistry::instance().window<W>(); }
template <class W> bool isLoaded() { return WindowRegistry::instance().isLoaded<W>(); }
template <class W> void unload() { WindowRegistry::instance().unload<W>(); }
inline void showModeless(QWidget *w) { WindowRegistry::instance().showModeless(w); }
inline void UnloadAllForms() { WindowRegistry::instance().unloadAll(); }

// When `last` is not 0: minimum 0, maximum last - first + 1 (1..25 gives
// 0..25). When `last` is 0 the bar is left as it is.
void SetProgressRange(QProgressBar *bar, int first, int last);

} // namespace ui
