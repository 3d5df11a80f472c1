#pragma once

#include "wider/PatientRecords.h"

#include <QObject>
#include <QString>

namespace db { class Connection; }

// Patient and admission component of the wider system (ProgID
// "PatientRegistry.clsPatientSearch"), held in `PatientSearch`. It works on the
// shared connection it is given at start-up and holds one patient record,
// one admission, one out-patient visit and one room; loading another
// replaces it.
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

    // True when the hospital number exists; PatientMaster then holds the patient.
    bool ValidatePatient(const QString &hospitalNumber);
    // The patient index's form: a hospital number, or a last name with first
    // and middle names (each a beginning, case ignored). The first patient
    // found (by last, first and middle name, then hospital number) is loaded
    // and the three texts are set to its hospital number and names.
    bool ValidatePatient(QString &hospitalNumberOrLastName, QString &firstName, QString &middleName);
    // True when the admission exists; Admission then holds it.
    bool ValidateAdmission(const QString &idNum);
    // True when the room exists and is active; Room then holds it.
    bool ValidateRoom(const QString &roomCode);

    registry::PatientRecord PatientMaster;
    registry::AdmissionRecord Admission;
    struct PatientClassHolder {
        registry::OutPatientVisit clsOutPatient;
    } PatientClass;
    registry::RoomRecord Room;

protected:
    db::Connection *m_connection = nullptr;
    QString m_mtsServer;
};
