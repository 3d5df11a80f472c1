#pragma once

#include <QObject>
#include <QString>

namespace db { class Connection; }
struct CodeSearchKind;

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

    // The shared connection the pickers list from (the embedded databases
    // admit one connection while a transaction is open); not owned.
    void setConnection(db::Connection *connection) { m_connection = connection; }
    db::Connection *connection() const { return m_connection; }

protected:
    // The code search's list of `kind` narrowed to `section`, filtered by
    // `searchText`, shown modally under `objectName`: the picked code, ""
    // when none. Throws db::DbError when the picker has no connection.
    QString pick(const CodeSearchKind &kind, const QString &section, const QString &searchText,
                 const QString &objectName) const;

    QString m_connectionString;
    db::Connection *m_connection = nullptr;
};
