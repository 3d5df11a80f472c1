#pragma once

#include "platform/db/Recordset.h"
#include "wider/WardActivity.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace db { class Connection; }

// How the confinement components reach the databases through the connection
// string they are handed: the program's shared connection when the string is
// that connection's own, a connection of their own otherwise.
class ConfinementDataAccess {
public:
    ConfinementDataAccess();
    ~ConfinementDataAccess();

    // The program's shared connection (not owned).
    void setConnection(db::Connection *connection) { m_shared = connection; }
    db::Connection *connection() const { return m_shared; }

    // Throws db::DbError when the string names nothing that can be opened.
    db::Connection &connectionFor(const QString &connectionString);

private:
    db::Connection *m_shared = nullptr;
    std::unique_ptr<db::Connection> m_own;
};

// Nursing-activity component "WardActivity.clsConfinement": confinement data of an admission,
// returned as recordsets. Held in `NurseConfinement`.
class clsConfinement : public WardActivityComponent {
    Q_OBJECT
public:
    using WardActivityComponent::WardActivityComponent;

    // The patient's confinements, admissions and out-patient visits alike,
    // the latest first, one row each: "Admision No.", "Admision Date/Time",
    // "Discharged Date/Time" (both as "MM/dd/yyyy hh:mm:ss AP", Null while
    // not discharged) and "Room" ("ER/OPD" for a visit). The admission date
    // is the chart's current admission's; every confinement is listed
    // whatever it is.
    db::Recordset GetConfinementPeriod(const QString &connectionString, const QString &hospitalNumber,
                                       const QDateTime &admissionDate);

    void setConnection(db::Connection *connection) { m_data.setConnection(connection); }
    db::Connection *connection() const { return m_data.connection(); }

private:
    ConfinementDataAccess m_data;
};

namespace wardactivity {

// The named date columns of a recordset as the station shows them:
// "MM/dd/yyyy" (withTime false) or "MM/dd/yyyy hh:mm:ss AP"; Null stays Null.
db::Recordset datesAsText(const db::Recordset &rs, const QStringList &columns, bool withTime);

} // namespace wardactivity
