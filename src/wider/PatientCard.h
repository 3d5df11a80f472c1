#pragma once

#include "wider/ComponentConnection.h"

#include <QObject>

// Patient panel of the wider system (ProgID "PatientCard.Patient"), held in
// `PatientInfo`; shown by the returns and posted-item forms.
class PatientCard : public QObject, public ConnectionStringHolder {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool InitConnect(const QString &connectionString) { return connectWith(connectionString); }
};
