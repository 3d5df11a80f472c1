#include "shell/Subsystems.h"

#include "chart/OpenPatientList.h"
#include "chart/pages/orschedule/ORSchedulePage.h"
#include "chart/pages/profile/ChartHost.h"
#include "chart/pages/reports/StationReportsPage.h"
#include "chart/pages/summary/ChartPagesB.h"
#include "shell/mdiDRMenu.h"

void connectSubsystems(mdiDRMenu &menu)
{
    menu.openPatientList = chart::OpenPatientList;
    chartpages::registerChartPages();
    registerPrecautionsDietAndSummary();
    chartpages::registerORSchedulePage();
    chartpages::registerStationReports();
}
