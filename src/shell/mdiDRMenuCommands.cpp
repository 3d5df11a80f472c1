// The main window's commands: menu items and toolbar buttons. Each opens the
// work of another window; the bodies are filled in as those windows arrive.

#include "shell/mdiDRMenu.h"

#include "chart/frmSearch.h"
#include "dr_records/DrRecords.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "services/access/UserAdministration.h"
#include "services/reports/frmStockMonitoring.h"

void mdiDRMenu::mnuOpen_Click()
{
    // Opening the list reads the database: its failure is reported, not thrown
    // into the event loop.
    guarded([this] {
        if (openPatientList)
            openPatientList();
    });
}

void mdiDRMenu::mnuExitApps_Click()
{
    close();
}

void mdiDRMenu::Toolbar1_ButtonClick(const QString &key)
{
    if (key == QLatin1String("Open"))
        mnuOpen_Click();
    else if (key == QLatin1String("Build"))
        BuildDRPackages();
    // "Report" and "Exit" act through their drop-down items only.
}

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
}

void mdiDRMenu::mnuChargeSlip_Click()
{
}

void mdiDRMenu::mnuMarkUp_Click()
{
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
}

void mdiDRMenu::mnuCF4_Click()
{
}

void mdiDRMenu::mnuLabor_Click()
{
    dr_records::OpenLaborDataEntry();
}

void mdiDRMenu::mnuInfo_Click()
{
}

void mdiDRMenu::mnuReprintLab_Click()
{
}

void mdiDRMenu::mnuRUpdate_Click()
{
}

namespace {

// The hospital number (column 1) of the patient list's row last chosen
// (CurrentPatientRow2). Read from the list rather than from the chosen-patient
// values: the patient index empties CurrentHospNum when it opens a delivery
// record, while the list still shows the chosen row. Empty while the list is
// not loaded or no data row was chosen (the index then opens on an empty box).
QString chosenListHospNum()
{
    const frmSearch *list = ui::WindowRegistry::instance().find<frmSearch>();
    const int row = patient().ListRow2;
    if (!list || !list->mshflexList->isDataRow(row))
        return {};
    return list->mshflexList->TextMatrix(row, frmSearch::ColHospNum);
}

} // namespace

void mdiDRMenu::mnuDeliveryList_Click()
{
    dr_records::OpenPatientIndex(0, chosenListHospNum());
}

void mdiDRMenu::mnuClinical_Click()
{
    dr_records::OpenPatientIndex(1, chosenListHospNum());
}

void mdiDRMenu::mnuListDischargeNotice_Click()
{
}

// Report commands.

void mdiDRMenu::mnuEquipment_Click()
{
}

void mdiDRMenu::mnuDetailed_Click()
{
}

void mdiDRMenu::mnuSummary_Click()
{
}

void mdiDRMenu::mnuLedger_Click()
{
}

void mdiDRMenu::mnuAudit_Click()
{
}

void mdiDRMenu::mnuCensusDetailed_Click()
{
}

void mdiDRMenu::mnuCensusSummary_Click()
{
}

void mdiDRMenu::mnuCenssusAllDetailed_Click()
{
}

void mdiDRMenu::mnuCensusAllSummary_Click()
{
}

void mdiDRMenu::mnuCaesarean_Click()
{
}

void mdiDRMenu::mnuNormal_Click()
{
}

void mdiDRMenu::mnuDeliveryMonth_Click()
{
}

void mdiDRMenu::mnuMonthly_Click()
{
}

void mdiDRMenu::mnuDischargenoticeStatus_Click()
{
}

void mdiDRMenu::mnuAdmCensus_Click()
{
}

void mdiDRMenu::mnuCash_Click()
{
}

void mdiDRMenu::mnuDRLogbook_Click()
{
}

void mdiDRMenu::mnuMICUMonthly_Click()
{
}

void mdiDRMenu::mnuPHCS_Click()
{
    // The window prints its report itself.
    ui::window<frmStockMonitoring>().exec();
}

void mdiDRMenu::mnuProcedureSupplies_Click()
{
}

void mdiDRMenu::mnuPriceList_Click()
{
}

void mdiDRMenu::mnuAssessOB_Click()
{
}

void mdiDRMenu::mnuMonitoringSheet_Click()
{
}

void mdiDRMenu::mnuLabChemistry_Click()
{
}

void mdiDRMenu::mnuLabHematology_Click()
{
}

void mdiDRMenu::mnuLabImmunoSerology_Click()
{
}

void mdiDRMenu::mnuLabMicrobiology_Click()
{
}

void mdiDRMenu::mnuLabMicroscopic_Click()
{
}

void mdiDRMenu::mnuRiskFactor_Click()
{
}

void mdiDRMenu::mnuRS_Click()
{
}
