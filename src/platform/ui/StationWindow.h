#pragma once

// The pattern the station's windows are written in, once: Form_Load fills a
// window when the program shows it, run through the window's guard so that
// nothing it throws escapes into the event loop; and Reentry keeps a
// handler from running inside itself.
//
//   class frmStaff : public StationDialog {        // services/StationWindows.h
//   public:
//       void Form_Load() override;                 // every showing
//   };
//
// Guard is a type with `static void run(F &&handler)` that runs the handler
// and reports what it throws (the services layer supplies the program's
// common error message).

#include <QShowEvent>
#include <QWidget>

#include <utility>

namespace ui {

// The next showing of `window` (a window kept between showings) gives the
// keyboard where its first showing does, not back to the box or button it
// was on when the window closed.
inline void forgetKeyboard(QWidget &window)
{
    if (QWidget *last = window.focusWidget())
        last->clearFocus();
}

// A handler's guard against running inside itself (a handler that moves a
// grid's cursor gets the grid's EnterCell again while it runs):
//
//   if (auto pass = m_enteringCell.enter()) { ... }   // skipped while inside
class Reentry {
public:
    class Pass {
    public:
        explicit Pass(bool *flag) : m_flag(flag)
        {
            if (m_flag)
                *m_flag = true;
        }
        ~Pass()
        {
            if (m_flag)
                *m_flag = false;
        }
        Pass(const Pass &) = delete;
        Pass &operator=(const Pass &) = delete;
        // False when the handler was already running: skip the body.
        explicit operator bool() const { return m_flag != nullptr; }

    private:
        bool *m_flag;
    };

    [[nodiscard]] Pass enter() { return Pass(m_inside ? nullptr : &m_inside); }
    bool inside() const { return m_inside; }

private:
    bool m_inside = false;
};

template <class Base, class Guard>
class StationWindow : public Base {
public:
    using Base::Base;

    // Fills the window for the showing that follows: its lists, defaults and
    // first focus. A dialog is kept between showings, so by default every
    // showing by the program loads it again; a showing by the window system
    // (restored after minimising) does not.
    virtual void Form_Load() {}

protected:
    enum class LoadOn {
        EveryShowing,
        FirstShowing,   // a window its caller loads before showing it (see setLoaded)
    };
    void setLoadOn(LoadOn when) { m_loadOn = when; }
    // For LoadOn::FirstShowing: a Form_Load its caller ran counts as the load,
    // so showing the window afterwards does not load it again.
    void setLoaded() { m_loaded = true; }
    bool isLoaded() const { return m_loaded; }

    void showEvent(QShowEvent *event) override
    {
        // Loaded before it shows, as a form's Load precedes its display.
        if (!event->spontaneous() && (m_loadOn == LoadOn::EveryShowing || !m_loaded)) {
            // Shown again, it starts as at its first showing: Form_Load, or
            // else the window's first box, places the keyboard.
            if (std::exchange(m_loaded, true))
                forgetKeyboard(*this);
            Guard::run([this] { Form_Load(); });
        }
        Base::showEvent(event);
    }

private:
    LoadOn m_loadOn = LoadOn::EveryShowing;
    bool m_loaded = false;
};

} // namespace ui
