#pragma once

#include "wider/clsConfinement.h"

// Nursing-activity component "WardActivity.clsConfinementResults": results of the confinement,
// returned as recordsets. Held in `NurseConfinementResults`.
class clsConfinementResults : public WardActivityComponent {
    Q_OBJECT
public:
    using WardActivityComponent::WardActivityComponent;

    // Result types of GetConfinementResults.
    static constexpr const char *Medications = "1";
    static constexpr const char *Xray = "2";
    static constexpr const char *Ultrasound = "3";
    static constexpr const char *CTScan = "4";

    // The results of one confinement (admission or out-patient visit), oldest first:
    //  "1" the medicines issued to it, whoever issued them (the stock card,
    //      as reports/ConfinementMedicines.sql reads it): "transdate" (as
    //      "MM/dd/yyyy"), "Drug Name", "Dosage" (the dosage it was issued
    //      with), "Quantity" (less what was revoked or returned);
    //  "2" X-ray, "3" ultrasound, "4" CT-scan examinations done: "Examination",
    //      "Exam. Date" (as "MM/dd/yyyy"), "Interpretation".
    // Another result type gives no rows.
    db::Recordset GetConfinementResults(const QString &connectionString, const QString &idNum,
                                        const QString &resultType);

    void setConnection(db::Connection *connection) { m_data.setConnection(connection); }
    db::Connection *connection() const { return m_data.connection(); }

private:
    ComponentConnection m_data;
};
