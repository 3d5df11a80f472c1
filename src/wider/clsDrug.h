#pragma once

#include "wider/ComponentConnection.h"

#include <QObject>

// Drug lookup of the wider system (ProgID "DrugLookup.clsDrug"), held in
// `DrugComponent`: drug and supply prices, stock, stock cards and credit-memo
// numbers, reached through the shared connection's connection string.
class clsDrug : public QObject, public ConnectionStringHolder {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool InitConnect(const QString &connectionString) { return connectWith(connectionString); }
};
