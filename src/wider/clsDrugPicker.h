#pragma once

#include <QObject>
#include <QString>

// The drug and supply pickers (brand-name list clsListDrugs, generic list
// clsListGeneric). `DrugList` holds one of them, chosen by the hospital's
// generic-list setting, so both answer to this common part. They reach the
// databases themselves through the shared connection's connection string.
class clsDrugPicker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // True when the picker can reach the databases with `connectionString`
    // (an empty string leaves it unconnected).
    virtual bool InitConnection(const QString &connectionString);

    virtual QString connectionString() const { return m_connectionString; }
    bool isConnected() const { return !connectionString().isEmpty(); }

protected:
    QString m_connectionString;
};
