#include "platform/ui/ActivationReads.h"

#include "platform/db/Connection.h"

#include <QEvent>

namespace ui {

ActivationReads::ActivationReads(std::function<db::Connection &()> connection, QStringList databases,
                                 std::function<QString()> subject)
    : m_connection(std::move(connection)), m_databases(std::move(databases)), m_subject(std::move(subject))
{
}

std::optional<QList<quint64>> ActivationReads::marks() const
{
    try {
        return m_connection().dataMarks(m_databases);
    } catch (const std::exception &) {
        return std::nullopt;   // the reading reports it
    }
}

bool ActivationReads::wanted(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (event->spontaneous())
            return false;
        // Taken before the list is read: a save made meanwhile is read at the activation.
        m_shownMarks = marks();
        m_shownSubject = m_subject();
        m_shownUnvisited = true;
        m_active = false;
        return true;
    case QEvent::WindowActivate: {
        // Told twice (the main window's activation and the window's frame
        // in the main window's area): one reading.
        if (m_active)
            return false;
        m_active = true;
        const bool asShown = m_shownUnvisited && m_shownMarks && m_subject() == m_shownSubject && marks() == m_shownMarks;
        m_shownUnvisited = false;
        return !asShown;
    }
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        m_shownUnvisited = false;
        m_active = false;
        return false;
    default:
        return false;
    }
}

} // namespace ui
