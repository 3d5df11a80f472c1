#pragma once

#include "wider/ComponentConnection.h"

#include <QObject>

// Charge-slip picker of the wider system (ProgID
// "ChargeSlipPicker.clsChargeSlip"), held in `ChargeSlipList`.
class clsChargeSlip : public QObject, public ConnectionStringHolder {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool InitConnection(const QString &connectionString) { return connectWith(connectionString); }
};
