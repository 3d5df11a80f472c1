#pragma once

#include "platform/db/Recordset.h"
#include "wider/ComponentConnection.h"
#include "wider/WardActivity.h"

#include <QString>


// Nursing-activity component "WardActivity.clsRequest": request lists of the station's patients,
// returned as recordsets. Held in `NurseRequests`.
class clsRequest : public WardActivityComponent {
    Q_OBJECT
public:
    explicit clsRequest(QObject *parent = nullptr);
    ~clsRequest() override;

    // List types of GetRequests.
    static constexpr const char *Processed = "1";     // processed, no result yet
    static constexpr const char *Pending = "2";       // pending: the revocable ones
    static constexpr const char *WithResults = "3";   // exams with results
    static constexpr const char *VitalSigns = "4";

    // The rows of one list for an admission or out-patient visit, oldest
    // request first (vital signs newest first); dates as "MM/dd/yyyy hh:mm:ss AP".
    //  "1", "3": ITEM DESCRIPTION, QTY, DEPT, Request Date/Time, Code, REQUESTED BY,
    //            PROCESS DATE/TIME, PROCESSED BY, RESULT DATE/TIME, RESULT BY, Remarks
    //  "2":      ITEM DESCRIPTION, QTY, DEPT, REQUEST DATE/TIME, Code, REQUESTED BY,
    //            STAT, SPECIMEN, REQUESTING DOCTOR, STATION, REMARKS, REQUEST NUM
    //            (the department code third, the request number last)
    //  "4":      DATE / TIME, BLOOD PRESSURE, Temperature, RESPIRATORY RATE, PULSE RATE,
    //            Oxygen Saturation, Encoder, ItemID, Protocol, Remarks, Remarks2, ScheduleTime
    // Another list type gives no rows. The component reaches the databases
    // through the connection string it is given: the shared connection when
    // the string is that connection's own, a connection of its own otherwise.
    db::Recordset GetRequests(const QString &connectionString, const QString &idNum, const QString &listType);
    // The statement of a list type (one `?`, the IDNum); empty for an unknown type.
    static QString statement(const QString &listType);

    // The program's shared connection (not owned), used when GetRequests is
    // handed its connection string.
    void setConnection(db::Connection *connection) { m_data.setConnection(connection); }

private:
    ComponentConnection m_data;
};
