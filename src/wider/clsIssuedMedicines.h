#pragma once

#include "wider/ComponentConnection.h"

#include <QObject>

// Issued-items picker of the wider system (ProgID
// "IssuedItems.clsIssuedMedicines"), held in `IssuedMedicines`.
class clsIssuedMedicines : public QObject, public ConnectionStringHolder {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool InitConnection(const QString &connectionString) { return connectWith(connectionString); }
};
