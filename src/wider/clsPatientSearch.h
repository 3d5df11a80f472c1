#pragma once

#include <QObject>
#include <QString>

namespace db { class Connection; }

// Patient and admission component of the wider system (ProgID
// "PatientRegistry.clsPatientSearch"), held in `PatientSearch`. It works on the
// shared connection it is given at start-up.
class clsPatientSearch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Takes the shared connection and the server of the hospital's middle tier
    // (not used by this implementation). False stops start-up's chain of
    // connections.
    virtual bool InitConnection(db::Connection &connection, const QString &mtsServer);

    bool isConnected() const { return m_connection != nullptr; }
    db::Connection *connection() const { return m_connection; }
    QString MTSServer() const { return m_mtsServer; }

protected:
    db::Connection *m_connection = nullptr;
    QString m_mtsServer;
};
