#pragma once

#include <QString>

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
