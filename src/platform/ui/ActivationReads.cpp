#include "platform/ui/ActivationReads.h"

#include "platform/db/Connection.h"

#include <QApplication>
#include <QEvent>

#include <utility>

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

void ActivationReads::readingNow()
{
    m_readMarks = marks();
    m_readSubject = m_subject();
    // Read once a dialog over the window has gone (a save's own reading
    // after its requesting doctor's prompt): the nurse is back at it, and the
    // activation that tells so, delivered once her command is done, reads
    // nothing more.
    m_returnedByReading = m_leftForDialog && !QApplication::activeModalWidget();
}

bool ActivationReads::wanted(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (event->spontaneous())
            return false;
        // Made the active window as it was being shown (the main window's
        // area activates a window it adds before showing it): the list the
        // activation read is what a reading would show while nothing it
        // read has changed.
        if (m_active && m_readMarks && marks() == m_readMarks && m_subject() == m_readSubject)
            return false;
        // Taken before the list is read: a save made meanwhile is read at the activation.
        readingNow();
        m_returnedByReading = false;
        m_shownUnvisited = true;
        m_active = false;
        m_leftForDialog = false;
        return true;
    case QEvent::WindowActivate: {
        // Told twice (the main window's activation and the window's frame
        // in the main window's area): one reading.
        if (m_active)
            return false;
        m_active = true;
        if (std::exchange(m_returnedByReading, false)) {
            m_shownUnvisited = false;
            m_leftForDialog = false;
            return false;
        }
        const std::optional<QList<quint64>> now = marks();
        const QString subject = m_subject();
        // Not left since the last reading, and nothing it read has changed.
        const bool stayed = m_shownUnvisited || m_leftForDialog;
        const bool asRead = stayed && m_readMarks && subject == m_readSubject && now == m_readMarks;
        m_shownUnvisited = false;
        m_leftForDialog = false;
        if (asRead)
            return false;
        m_readMarks = now;
        m_readSubject = subject;
        return true;
    }
    case QEvent::WindowDeactivate:
        // A modal dialog over the window (its question, its period): the
        // nurse is still at it. A change to the list's databases meanwhile is
        // still read when she comes back. A deactivation told again (the
        // dialog gone, no window active yet) changes nothing.
        if (QApplication::activeModalWidget()) {
            m_leftForDialog = true;
            m_returnedByReading = false;
        } else if (m_active) {
            m_leftForDialog = false;
            m_returnedByReading = false;
        }
        m_shownUnvisited = false;
        m_active = false;
        return false;
    case QEvent::Hide:
        m_leftForDialog = false;
        m_returnedByReading = false;
        m_shownUnvisited = false;
        m_active = false;
        return false;
    default:
        return false;
    }
}

} // namespace ui
