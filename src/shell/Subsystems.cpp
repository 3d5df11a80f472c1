#include "shell/Subsystems.h"

#include "assessments/clinical/frmAssessmentClinical.h"
#include "assessments/frmAssessmentEntry.h"
#include "assessments/frmCashAssessment.h"
#include "charges/OpenDRCharges.h"
#include "charges/frmBuildPackage.h"
#include "charges/frmChargeSlipVerification.h"
#include "charges/frmMarkupSettings.h"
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
#include "discharge/DischargeActions.h"
#include "discharge/frmDischargeComm.h"
#include "discharge/frmDischargeNotice.h"
#include "late_charges/OpenReceivableUpdate.h"
#include "orders/OpenCashAssessment.h"
#include "orders/SendRequestsPage.h"
#include "orders/frmReprintLabForm.h"
#include "platform/ui/WindowRegistry.h"
#include "results/ResultTabs.h"
#include "results/print/frmAutoPrint.h"
#include "services/ProgramState.h"
#include "shell/MenuHooks.h"
#include "shell/mdiDRMenu.h"
#include "ward_requests/WardRequestGates.h"

void connectSubsystems(mdiDRMenu &menu)
{
    menu.openPatientList = chart::OpenPatientList;
    shell::MenuHooks &hooks = shell::menuHooks();
    hooks.openDischargeList = discharge::OpenDischargeList;
    hooks.openDischargeNoticeList = [] {
        const discharge::ChosenNotice notice = discharge::OpenDischargeNoticeList();
        return shell::DischargeNoticeChoice{notice.Valid, notice.IDNum};
    };
    hooks.openClearPatient = discharge::OpenClearPatient;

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
    registerICDCheck(chart);
    registerPostCharges(chart);
    orders::registerSendRequestsPage(chart);
    orders::registerCashAssessmentCommand(chart);
    assessments::registerCashAssessmentWindow();
    assessments::registerClinicalAssessment(chart);
    discharge::registerDischargeActions(chart);
    wardrequests::registerWardRequests(chart);
    results::registerResultTabs(chart, menu.releaseLabTabularFormat);

    // "Receivable Update" keeps the station patient's menus off while it is
    // open; once it has chosen a late-charge patient (who is the chosen
    // patient while it holds her), "Patient's Ledger" and "Request Status"
    // come back for her. Closing it gives the station's patient back and the
    // menus as she allows: "Personal Info" shows a row of the patient list,
    // so only for a patient chosen there.
    hooks.openReceivableUpdate = [&menu] {
        latecharges::OpenReceivableUpdate(
            &menu,
            [&menu] {
                const PatientContext &p = patient();
                if (menu.mnuInfo)
                    menu.mnuInfo->setEnabled(p.chosen() && p.ListRow > 0);
                for (QAction *item : {menu.mnuLedger, menu.mnuRS})
                    if (item)
                        item->setEnabled(p.chosen());
            },
            [&menu] {
                for (QAction *item : {menu.mnuLedger, menu.mnuRS})
                    if (item)
                        item->setEnabled(true);
            });
    };

    // The charge settings of the main window's menus and toolbar.
    hooks.openChargeSlipVerification = [] { ui::window<frmChargeSlipVerification>().exec(); };
    hooks.openMarkupSettings = [] { ui::window<frmMarkupSettings>().exec(); };
    hooks.openBuildPackage = [] { ui::window<frmBuildPackage>().exec(); };
    hooks.openReprintLabForm = orders::openReprintLabForm;
    hooks.openVerifiedResults = results::print::OpenVerifiedResults;
    // The walk-in assessment (its menu command stays hidden and disabled).
    hooks.openAssessmentEntry = assessments::OpenAssessmentEntry;
}
