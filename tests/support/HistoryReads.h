#pragma once

// Watches what a connection sends while it lives and tells which of those
// statements read a whole table that grows with the hospital's history
// (db::plans::check). The embedded database keeps no statistics, so the
// demo hospital's plans are those of a hospital of years.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <map>

namespace db { class Connection; }

namespace testsupport {

class HistoryReads {
public:
    explicit HistoryReads(db::Connection &connection);
    ~HistoryReads();
    HistoryReads(const HistoryReads &) = delete;
    HistoryReads &operator=(const HistoryReads &) = delete;

    // How many different statements were sent so far.
    int statements() const { return int(m_sent.size()); }
    // Each statement sent so far whose plan reads a whole history table:
    // the steps that do, then the statement's beginning. Ends the watch.
    QStringList fullReads();
    // The plan steps of each statement sent so far whose text holds `part`
    // ("tbOutPatient"). Ends the watch.
    QStringList plansOf(const QString &part);

private:
    db::Connection &m_connection;
    std::map<QString, QVariantList> m_sent;   // the values of each statement's first run
};

} // namespace testsupport
