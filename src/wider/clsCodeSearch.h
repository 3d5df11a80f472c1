#pragma once

#include "wider/CodeSearchListing.h"

#include <QObject>
#include <QString>

namespace db { class Connection; }

// Code searches of the wider system (ProgID "CodeLookup.clsCodeSearch"): doctors,
// stations, revenues, dosages, diets, examinations. Held in `CodeSearch`; set up
// at start-up with the middle-tier server, the search mode, the shared
// connection and the hospital's name.
//
// SearchListing(text, kind), OtherSectionID and the records (DoctorRecord,
// DietRecord, ...) come from CodeSearchListing; the kinds are listed in
// CodeSearchKinds.cpp.
class clsCodeSearch : public QObject, public CodeSearchListing {
    Q_OBJECT
public:
    using QObject::QObject;

    QString MTS_Server;
    bool SearchMode = false;
    QString CompanyName;

    // Prepares the searches; start-up calls it before handing over the connection.
    virtual void Initialize_Classes() { m_classesInitialised = true; }
    bool classesInitialised() const { return m_classesInitialised; }

    // `Connection` of the component: the shared connection (not owned).
    void setConnection(db::Connection *connection) { m_connection = connection; }
    db::Connection *connection() const { return m_connection; }

protected:
    db::Connection *searchConnection() const override { return m_connection; }
    bool searchMode() const override { return SearchMode; }

    db::Connection *m_connection = nullptr;
    bool m_classesInitialised = false;
};
