#pragma once

#include "platform/db/Recordset.h"
#include "wider/WardActivity.h"
#include "wider/clsConfinement.h"

#include <QString>

// Nursing-activity component "WardActivity.clsResults": results of the examining departments,
// returned as recordsets. Held in `NurseResults`.
class clsResults : public WardActivityComponent {
    Q_OBJECT
public:
    using WardActivityComponent::WardActivityComponent;

    // Result types of GetResults.
    static constexpr const char *Xray = "1";
    static constexpr const char *Ultrasound = "2";
    static constexpr const char *CTScan = "3";
    static constexpr const char *Laboratory = "4";

    // The released results of one kind of an admission or out-patient
    // visit, oldest result first:
    //  "1", "2", "3": TRANS. NO, EXAM. NAME, TRANS. DATE, RESULT DATE,
    //                 DR. LASTNAME, DR. FIRSTNAME, Dr. MiddleName (the
    //                 radiologist; Null when not in the doctors' catalogue),
    //                 Interpretation;
    //  "4": RequestNum, Resultdate, LabExamID, LabExam, SectionName, Reference
    //       (the charge slip), one row per examination of a request.
    // Dates are date values. Another type gives an empty recordset.
    db::Recordset GetResults(const QString &connectionString, const QString &idNum, const QString &resultType);
    // The statement of a result type (one `?`, the IDNum); empty for an unknown type.
    static QString statement(const QString &resultType);

    void setConnection(db::Connection *connection) { m_data.setConnection(connection); }
    db::Connection *connection() const { return m_data.connection(); }

private:
    ComponentConnection m_data;
};
