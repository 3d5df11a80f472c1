#pragma once

// The wider system's components as the chart uses them. Start-up creates
// them and puts them in session(); where it has not (tests, tools), the chart
// uses program-lifetime stand-ins. Either way they work on the one shared
// connection of the logged-in user.

class clsPatientSearch;
class clsRequest;

namespace chart {

clsPatientSearch &patientSearch();
clsRequest &nurseRequests();

} // namespace chart
