#pragma once

#include "wider/ComponentConnection.h"

#include <QObject>
#include <QString>

namespace db { class Connection; }

// Patient panel of the wider system (ProgID "PatientCard.Patient"), held in
// `PatientInfo`; shown by the returns and posted-item forms.
class PatientCard : public QObject, public ConnectionStringHolder {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool InitConnect(const QString &connectionString) { return connectWith(connectionString); }
    void setConnection(db::Connection *connection) { m_connection = connection; }

    // Reads the admission, or the out-patient visit of a number ending in
    // "B". True when found; the members below then describe it until the
    // next successful load. Throws db::DbError.
    bool LoadInfo(const QString &idNum);

    QString AdmissionNumber;
    QString HospitalNumber;
    QString PatientName;     // "LAST, FIRST MIDDLE"
    QString Doctor;          // the attending (or the visit's first) doctor's code
    QString StationID;
    QString Station;
    QString RoomNumber;
    QString Room;
    QString Age;
    QString Sex;

private:
    db::Connection *m_connection = nullptr;
};
