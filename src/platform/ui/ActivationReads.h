#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QEvent;

namespace db { class Connection; }

namespace ui {

// A list its window reads whenever the program shows the window and
// whenever the window becomes the active one (another workstation may have
// changed it meanwhile). The activation that follows a showing reads it
// again only when one of the databases the list comes from has changed
// since the last reading (the showing's, or the window's own: readingNow),
// the list is now for another subject (the
// window took another patient), or the window was left (deactivated,
// hidden) in between: until then the list the showing read is what a
// reading would show. Likewise a showing that follows an activation (the
// main window's area activates a window before showing it) reads only what
// changed since. An activation told again without a leaving in between
// (the main window's and the frame's, for a window of the main window's
// area: the registry's frames tell their windows) reads nothing more. Nor
// does the activation that ends a dialog shown over the window (its own
// question, a period to choose) when none of the databases changed and the
// subject is the same since the last reading: the nurse did not leave it.
//
//   ui::ActivationReads m_listReads{sqlconnection, {"STATION"}, [this] { return txtId->text(); }};
//   bool frmX::event(QEvent *e)
//   {
//       if (m_listReads.wanted(e))
//           guarded([this] { LoadList(); });
//       return QWidget::event(e);
//   }
class ActivationReads {
public:
    // `connection`: the one the list is read on (asked at showings and
    // activations only); `databases`: those the list comes from; `subject`:
    // what the list is read for (the patient's numbers).
    ActivationReads(std::function<db::Connection &()> connection, QStringList databases,
                    std::function<QString()> subject);

    // True when `event`, sent to the window, asks for the list to be read.
    bool wanted(QEvent *event);
    // The window reads the list of its own accord now (its loading): what a
    // dialog's ending is compared with. A reading once a dialog over the
    // window has gone is the nurse's return to it: the activation told for
    // that return afterwards reads nothing more.
    void readingNow();

private:
    // The databases' marks; empty when one has no mark (read then).
    std::optional<QList<quint64>> marks() const;

    std::function<db::Connection &()> m_connection;
    QStringList m_databases;
    std::function<QString()> m_subject;
    bool m_active = false;           // told of an activation and of no leaving since
    bool m_shownUnvisited = false;   // read by a showing; not left nor activated since
    bool m_leftForDialog = false;    // deactivated by a modal dialog, not left since
    bool m_returnedByReading = false;   // read once that dialog had gone: the activation still to come reads nothing
    std::optional<QList<quint64>> m_readMarks;   // as the last reading began
    QString m_readSubject;
};

} // namespace ui
