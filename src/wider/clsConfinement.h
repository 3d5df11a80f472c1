#pragma once

#include "platform/db/Recordset.h"
#include "wider/ComponentConnection.h"
#include "wider/WardActivity.h"

#include <QDateTime>
#include <QString>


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
    ComponentConnection m_data;
};

namespace wardactivity {

// The named date columns of a recordset as the station shows them:
// "MM/dd/yyyy" (withTime false) or "MM/dd/yyyy hh:mm:ss AP"; Null stays Null.
db::Recordset datesAsText(const db::Recordset &rs, const QStringList &columns, bool withTime);

} // namespace wardactivity
