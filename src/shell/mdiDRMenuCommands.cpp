// The main window's commands: menu items and toolbar buttons. Each opens the
// work of another window; the bodies are filled in as those windows arrive.

#include "shell/mdiDRMenu.h"

#include "chart/frmSearch.h"
#include "dr_records/DrRecords.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/PatientForCommand.h"
#include "services/ProgramState.h"
#include "services/access/UserAdministration.h"
#include "services/UserRights.h"
#include "services/access/UserValidation.h"
#include "services/checks/SlipNumbers.h"
#include "services/reports/frmStockMonitoring.h"
#include "shell/CF4Entry.h"
#include "shell/MenuHooks.h"
#include "shell/ReportMenus.h"
#include "shell/frmInfo.h"
#include "platform/ui/Prompts.h"

#include <QAction>

// Turns menu and toolbar commands into work done elsewhere: hooks from shell::menuHooks(),
// dr_records functions, modal windows and the report runner. Commands that open a window through a
// hook test it first, so an unset hook makes the command do nothing. Where a user right is needed,
// it is checked before the hook is looked at, and a refusal ends in a message. Much of this runs
// inside guarded(), which reports a failure instead of letting it reach the event loop. Report
// commands differ only in the name they hand to reportmenus::runReportCommand.
void mdiDRMenu::mnuOpen_Click()
{
    // Opening the list reads the database: its failure is reported, not thrown
    // into the event loop.
    guarded([this] {
        // Calling an empty std::function throws std::bad_function_call, so until
        // connectSubsystems() has set the hook the command does nothing.
        if (openPatientList)
            openPatientList();
    });
}

void mdiDRMenu::mnuExitApps_Click()
{
    // Goes through the normal window close, so leaving by menu or toolbar takes the same shut-down
    // path as closing the window itself.
    close();
}

// Calls the same slots as the menu, so rights checks and error reporting stay in one place. A key
// that matches no branch is ignored.
void mdiDRMenu::Toolbar1_ButtonClick(const QString &key)
{
    if (key == QLatin1String("Open"))
        mnuOpen_Click();
    else if (key == QLatin1String("Build"))
        BuildDRPackages();
    // "Report" and "Exit" act through their drop-down items only.
}

// Drop-down keys are separate from button keys: "Exit" does something here but nothing in
// Toolbar1_ButtonClick.
void mdiDRMenu::Toolbar1_ButtonMenuClick(const QString &key)
{
    if (key == QLatin1String("Audit"))
        mnuAudit_Click();
    else if (key == QLatin1String("Month"))
        mnuMonthly_Click();
    else if (key == QLatin1String("Exit"))
        mnuExitApps_Click();
    // "Diet", "Census" and "Discharge" carry no action.
}

void mdiDRMenu::BuildDRPackages()
{
    guarded([] {
        // With no user code given, the check takes only the right's number; mnuChargeSlip_Click
        // instead names the user whose right counts.
        if (!HasUserRight(QStringLiteral("18"))) {
            prompts::information(QStringLiteral("Sorry you don't have access right to build DR Packages."));
            return;
        }
        if (auto &open = shell::menuHooks().openBuildPackage)
            open();
    });
}

void mdiDRMenu::mnuChargeSlip_Click()
{
    guarded([] {
        // Right "20" belongs to whoever just validated; nobody validated
        // (cancelled or failed) holds no right.
        const bool someone = validateUser();
        // Read only after validateUser() has run, and kept as a local copy for the check below.
        const QString validated = validation().ValidatedUserCode;
        // The order matters: when validateUser() returns false, || stops there and right "20" is
        // not looked up, so a code still held in validation() cannot grant access.
        if (!someone || !HasUserRight(QStringLiteral("20"), validated)) {
            prompts::information(QStringLiteral("Sorry, you don't have access right for Charge Slip Setting."));
            return;
        }
        // The refresh sits inside the branch and after open(), so it is skipped when no hook is
        // set or when open() throws.
        if (auto &open = shell::menuHooks().openChargeSlipVerification) {
            open();
            // The setting may have moved the counter the main window shows.
            RefreshNextChargeSlip();
        }
    });
}

void mdiDRMenu::mnuMarkUp_Click()
{
    guarded([] {
        if (auto &open = shell::menuHooks().openMarkupSettings)
            open();
    });
}

void mdiDRMenu::mnuUserLogs_Click()
{
    OpenUserLogs();
}

void mdiDRMenu::mnuUser_Click()
{
    OpenUserSettings();
}

void mdiDRMenu::mnuAssessment_Click()
{
    guarded([] {
        if (!HasUserRight(QStringLiteral("9"))) {
            prompts::information(QStringLiteral("Sorry, you don't have access right for Assessment Entry."));
            return;
        }
        if (auto &open = shell::menuHooks().openAssessmentEntry)
            open();
    });
}

void mdiDRMenu::mnuCF4_Click()
{
    guarded([] {
        // Without a patient the entry is not even created. The entry object is a temporary that
        // lives until ShowEntry() returns.
        if (patientForCommand())
            shell::makeCF4Entry().ShowEntry();
    });
}

void mdiDRMenu::mnuLabor_Click()
{
    dr_records::OpenLaborDataEntry();
}

void mdiDRMenu::mnuInfo_Click()
{
    // exec() runs the window modally, so this slot returns only once it is closed.
    guarded([] { ui::window<frmInfo>().exec(); });
}

void mdiDRMenu::mnuReprintLab_Click()
{
    guarded([] {
        // The optional is held in a local so that name and number passed to the hook come from the
        // same lookup.
        const std::optional<PatientContext> p = patientForCommand();
        if (!p)
            return;
        if (auto &open = shell::menuHooks().openReprintLabForm)
            open(p->PatientName, p->IDNum);
    });
}

void mdiDRMenu::mnuRUpdate_Click()
{
    // Set also when the command is then refused.
    session().AllowReportPrint = true;
    guarded([this] {
        if (!HasUserRight(QStringLiteral("13"))) {
            prompts::information(QStringLiteral("Sorry, you don't have access right for Receivable Entry."));
            return;
        }
        // Bound by reference, so the hook tested here is the very one called below.
        auto &open = shell::menuHooks().openReceivableUpdate;
        if (!open)
            return;   // nothing to open: the patient items stay as they are
        // The three items are disabled before open(), so they are already unavailable while it
        // runs. A refused right or an unset hook returns earlier and leaves them untouched;
        // nothing in this method enables them again.
        mnuInfo->setEnabled(false);
        mnuLedger->setEnabled(false);
        mnuRS->setEnabled(false);
        open();
    });
}

namespace {

// The hospital number (column 1) of the patient list's row last chosen
// (CurrentPatientRow2), read from the list as it shows it. Empty while the
// list is not loaded or no data row was chosen (the index then opens on an
// empty box).
QString chosenListHospNum()
{
    const frmSearch *list = ui::WindowRegistry::instance().find<frmSearch>();
    // The row comes from shared patient state, not from the grid, so it may not fit what the list
    // now shows; isDataRow() checks it before any cell is read. The null test must stay first, as
    // the grid is reached through list.
    const int row = patient().ListRow2;
    if (!list || !list->mshflexList->isDataRow(row))
        return {};
    return list->mshflexList->TextMatrix(row, frmSearch::ColHospNum);
}

} // namespace

void mdiDRMenu::mnuDeliveryList_Click()
{
    // The first argument is all that separates this command from mnuClinical_Click: 0 here, 1
    // there. Both start from the same hospital number, which may be empty.
    dr_records::OpenPatientIndex(0, chosenListHospNum());
}

void mdiDRMenu::mnuClinical_Click()
{
    dr_records::OpenPatientIndex(1, chosenListHospNum());
}

// Report commands (ReportMenus.cpp).

void mdiDRMenu::mnuEquipment_Click()
{
    // The string is the menu item's own name and selects the report, so it must change together
    // with the name the report runner expects.
    reportmenus::runReportCommand(QStringLiteral("mnuEquipment"));
}

void mdiDRMenu::mnuDetailed_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuDetailed"));
}

void mdiDRMenu::mnuSummary_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuSummary"));
}

void mdiDRMenu::mnuLedger_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuLedger"));
}

// Also reached from the toolbar's "Audit" drop-down item.
void mdiDRMenu::mnuAudit_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuAudit"));
}

void mdiDRMenu::mnuCensusDetailed_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuCensusDetailed"));
}

void mdiDRMenu::mnuCensusSummary_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuCensusSummary"));
}

void mdiDRMenu::mnuCenssusAllDetailed_Click()
{
    // The doubled "s" matches the action's name in the header; correcting it only here would break
    // that match.
    reportmenus::runReportCommand(QStringLiteral("mnuCenssusAllDetailed"));
}

void mdiDRMenu::mnuCensusAllSummary_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuCensusAllSummary"));
}

void mdiDRMenu::mnuCaesarean_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuCaesarean"));
}

void mdiDRMenu::mnuNormal_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuNormal"));
}

void mdiDRMenu::mnuDeliveryMonth_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuDeliveryMonth"));
}

// Also reached from the toolbar's "Month" drop-down item.
void mdiDRMenu::mnuMonthly_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuMonthly"));
}

void mdiDRMenu::mnuDischargenoticeStatus_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuDischargenoticeStatus"));
}

void mdiDRMenu::mnuAdmCensus_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuAdmCensus"));
}

void mdiDRMenu::mnuCash_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuCash"));
}

void mdiDRMenu::mnuDRLogbook_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuDRLogbook"));
}

void mdiDRMenu::mnuMICUMonthly_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuMICUMonthly"));
}

// Unlike its neighbours, this command bypasses the report runner, so it needs its own guarded()
// around the modal window.
void mdiDRMenu::mnuPHCS_Click()
{
    // The window prints its report itself.
    guarded([] { ui::window<frmStockMonitoring>().exec(); });
}

void mdiDRMenu::mnuProcedureSupplies_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuProcedureSupplies"));
}

void mdiDRMenu::mnuPriceList_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuPriceList"));
}

void mdiDRMenu::mnuAssessOB_Click()
{
    // From here to the end the commands serve the Inquiry menu's report items, through the same
    // runner as the Reports menu.
    reportmenus::runReportCommand(QStringLiteral("mnuAssessOB"));
}

void mdiDRMenu::mnuMonitoringSheet_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuMonitoringSheet"));
}

void mdiDRMenu::mnuLabChemistry_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuLabChemistry"));
}

void mdiDRMenu::mnuLabHematology_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuLabHematology"));
}

void mdiDRMenu::mnuLabImmunoSerology_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuLabImmunoSerology"));
}

void mdiDRMenu::mnuLabMicrobiology_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuLabMicrobiology"));
}

void mdiDRMenu::mnuLabMicroscopic_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuLabMicroscopic"));
}

void mdiDRMenu::mnuRiskFactor_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuRiskFactor"));
}

void mdiDRMenu::mnuRS_Click()
{
    reportmenus::runReportCommand(QStringLiteral("mnuRS"));
}
