#include "chart/ChartComponents.h"

#include "platform/db/Connection.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "wider/clsPatientSearch.h"
#include "wider/clsRequest.h"

#include <memory>

namespace chart {

namespace {

// The component start-up made, or a stand-in that lives as long as the program.
template <class Component>
Component &heldOrStandIn(Component *held)
{
    static std::unique_ptr<Component> standIn;
    if (held)
        return *held;
    if (!standIn)
        standIn = std::make_unique<Component>();
    return *standIn;
}

} // namespace

clsPatientSearch &patientSearch()
{
    clsPatientSearch &search = heldOrStandIn(session().PatientSearch);
    // The connection changes with the login (tests log in once per case).
    db::Connection &connection = sqlconnection();
    if (search.connection() != &connection)
        search.InitConnection(connection, settings().MTSServerName);
    return search;
}

clsRequest &nurseRequests()
{
    clsRequest &requests = heldOrStandIn(session().NurseRequests);
    requests.setConnection(&sqlconnection());
    return requests;
}

db::Recordset nurseRequestList(const QString &idNum, const QString &listType)
{
    return nurseRequests().GetRequests(sqlconnection().connectionString(), idNum, listType);
}

} // namespace chart
