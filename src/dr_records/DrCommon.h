#pragma once

// Small helpers shared by the delivery-room record windows.

#include "platform/ui/KeyFilters.h"

#include <QString>

#include <functional>

namespace dr_records {

// Lets a window see the keys of all its controls before they do (a form's
// key preview): the handler returns true to swallow the key.
class KeyPreview : public ui::KeyFilter {
    Q_OBJECT
public:
    using Handler = std::function<bool(QWidget *receiver, QKeyEvent *event)>;
    KeyPreview(QWidget *window, Handler handler)
        : ui::KeyFilter(window, Scope::Window), m_handler(std::move(handler)) {}

protected:
    bool filterKey(QWidget *receiver, QKeyEvent *event) override
    {
        return m_handler && m_handler(receiver, event);
    }

private:
    Handler m_handler;
};

// Runs `action` when Enter is pressed in `box`, and swallows the key.
class OnEnter : public ui::KeyFilter {
    Q_OBJECT
public:
    OnEnter(QWidget *box, std::function<void()> action)
        : ui::KeyFilter(box, Scope::Widget), m_action(std::move(action)) {}

protected:
    bool filterKey(QWidget *receiver, QKeyEvent *event) override;

private:
    std::function<void()> m_action;
};

// Empties every entry of a record window (text boxes, text areas, combo
// boxes) and chooses no option, before it shows a record loaded again.
void emptyEntries(QWidget &window);

} // namespace dr_records
