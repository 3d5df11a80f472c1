#include "shell/Subsystems.h"

#include "charges/OpenDRCharges.h"
#include "chart/ChartExtensions.h"
#include "chart/OpenPatientList.h"
#include "chart/pages/diet/frmPostDiet.h"
#include "chart/pages/notes/NurseNotesPage.h"
#include "chart/pages/orschedule/ORSchedulePage.h"
#include "chart/pages/precautions/Precautions.h"
#include "chart/pages/profile/ProfilePage.h"
#include "chart/pages/reports/StationReportsPage.h"
#include "chart/pages/summary/ClinicalSummaryPage.h"
#include "chart/pages/vitals/VitalSignsPage.h"
#include "orders/SendRequestsPage.h"
#include "results/ResultTabs.h"
#include "results/print/frmAutoPrint.h"
#include "shell/MenuHooks.h"
#include "shell/mdiDRMenu.h"

void connectSubsystems(mdiDRMenu &menu)
{
    menu.openPatientList = chart::OpenPatientList;

    // What the patient chart is built with: its pages, action buttons and
    // keys, each supplied by the subsystem it belongs to.
    ChartExtensions &chart = chartExtensions();
    registerVitalSignsPage(chart);
    registerNurseNotesPage(chart);
    registerProfilePage(chart);
    registerClinicalSummaryPage(chart);
    registerScheduleOperationPage(chart);
    registerStationReportsPage(chart);
    registerChangeDiet(chart);
    registerPrecautions(chart);
    registerPostCharges(chart);
    orders::registerSendRequestsPage(chart);
    results::registerResultTabs(chart, menu.releaseLabTabularFormat);
    shell::menuHooks().openVerifiedResults = results::print::OpenVerifiedResults;
}
