#pragma once

#include <QString>

#include <memory>

namespace db { class Connection; }

// What the components that are handed the shared connection's connection
// string keep of it. They reach the databases themselves through that string;
// an empty string leaves the component unconnected.
class ConnectionStringHolder {
public:
    QString ConnectionString;

    bool isConnected() const { return !ConnectionString.isEmpty(); }

protected:
    bool connectWith(const QString &connectionString)
    {
        ConnectionString = connectionString.trimmed().isEmpty() ? QString() : connectionString;
        return isConnected();
    }
};

// How a component reaches the databases through the connection string it is
// handed: the program's shared connection when the string is that
// connection's own, a connection of its own otherwise (a data folder or an
// ODBC connection string), kept while the string stays the same.
class ComponentConnection {
public:
    ComponentConnection();
    ~ComponentConnection();

    // The program's shared connection (not owned).
    void setConnection(db::Connection *connection) { m_shared = connection; }
    db::Connection *connection() const { return m_shared; }

    // Throws db::DbError for an empty string or one that names nothing that
    // can be opened.
    db::Connection &connectionFor(const QString &connectionString);

private:
    db::Connection *m_shared = nullptr;
    std::unique_ptr<db::Connection> m_own;
};
