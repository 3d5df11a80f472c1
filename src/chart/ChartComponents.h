#pragma once

// The wider system's components as the chart uses them. Start-up creates
// them and puts them in session(); where it has not (tests, tools), the chart
// uses program-lifetime stand-ins. Either way they work on the one shared
// connection of the logged-in user.

class clsPatientSearch;
class clsRequest;
class QString;
namespace db { class Recordset; }

namespace chart {

clsPatientSearch &patientSearch();
clsRequest &nurseRequests();

// The ward-activity component's list `listType` of the admission or visit
// `idNum` (GetRequests on the shared connection): "1" processed, "2"
// pending, "3" with results, "4" vital signs (clsRequest's list types).
db::Recordset nurseRequestList(const QString &idNum, const QString &listType);

} // namespace chart
