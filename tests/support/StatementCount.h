#pragma once

// Counts what a connection sends while it lives: each statement with the
// values it was sent with. The same statement with the same values sent
// twice reads the same rows twice.

#include <QHash>
#include <QString>
#include <QStringList>

namespace db { class Connection; }

namespace testsupport {

class StatementCount {
public:
    explicit StatementCount(db::Connection &connection);
    ~StatementCount();
    StatementCount(const StatementCount &) = delete;
    StatementCount &operator=(const StatementCount &) = delete;

    // "statement (on one line) <- value, value" and the times it was sent.
    const QHash<QString, int> &times() const { return m_times; }
    // The times statements whose text holds `phrase` were sent, whatever their values.
    int timesOf(const QString &phrase) const;
    // The statements sent more than once with the same values, with their times.
    QStringList sentTwice() const;

private:
    db::Connection &m_connection;
    QHash<QString, int> m_times;
};

} // namespace testsupport
