/*
 * Fits the vital-signs, notes and profile pages into tabs of the patient chart. registerChartPages
 * hands frmFinal one factory per tab; the factory's tab object has hostPage create the page
 * together with a FinalChartHost, through which the page reads the header and calls the chart's
 * commands. Afterwards loadPage is the chart's way in: it has the page query its data.
 */
#include "chart/pages/profile/ChartHost.h"

#include "chart/frmFinal.h"
#include "chart/pages/notes/NurseNotesPage.h"
#include "chart/pages/profile/ProfilePage.h"
#include "chart/pages/vitals/VitalSignsPage.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace chartpages {

// Copies the texts as they stand at the call, so a caller has to ask again after the chart has
// loaded another patient.
HeaderTexts FinalChartHost::header() const
{
    HeaderTexts h;
    h.txtId = m_chart.txtId->text();
    h.txtPno = m_chart.txtPno->text();
    h.txtPatient = m_chart.txtPatient->text();
    h.txtDateAdmitted = m_chart.txtDateAdmitted->text();
    h.txtRoom = m_chart.txtRoom->text();
    h.txtSex = m_chart.txtSex->text();
    h.txtAge = m_chart.txtAge->text();
    return h;
}

bool FinalChartHost::inPatientChart() const
{
    return m_chart.openedForInPatient();
}

void FinalChartHost::exitChart()
{
    m_chart.cmdExit_Click();
}

void FinalChartHost::reloadPatient()
{
    m_chart.ShowPatient();
}

void registerChartPages()
{
    frmFinal::registerPage(ChartSlot::VitalSigns, [](frmFinal &chart) { return new VitalSignsChartPage(chart); });
    frmFinal::registerPage(ChartSlot::NurseNotes, [](frmFinal &chart) { return new NurseNotesChartPage(chart); });
    frmFinal::registerPage(ChartSlot::Profile, [](frmFinal &chart) { return new ProfileChartPage(chart); });
}

} // namespace chartpages

namespace {

// The tab is the Qt parent and so deletes the page. The host keeps only a reference to the chart,
// which therefore has to outlive the page. Zero margins let the page fill the tab.
template <class Page>
Page *hostPage(ChartPage &tab, frmFinal &chart)
{
    auto *page = new Page(&tab, std::make_shared<chartpages::FinalChartHost>(chart));
    auto *layout = new QVBoxLayout(&tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    return page;
}

} // namespace

// The ChartPage base is built before the page member, so *this can already serve as the page's
// parent here.
VitalSignsChartPage::VitalSignsChartPage(frmFinal &chart)
    : ChartPage(chart, ChartSlot::VitalSigns), page(hostPage<VitalSignsPage>(*this, chart))
{
    page->adoptListGrid(chart.mshflexProcessed[3]);
}

void VitalSignsChartPage::loadPage()
{
    page->Get_VitalSigns();
}

NurseNotesChartPage::NurseNotesChartPage(frmFinal &chart)
    : ChartPage(chart, ChartSlot::NurseNotes), page(hostPage<NurseNotesPage>(*this, chart))
{
}

void NurseNotesChartPage::loadPage()
{
    page->Get_NurseNotes();
}

ProfileChartPage::ProfileChartPage(frmFinal &chart)
    : ChartPage(chart, ChartSlot::Profile), page(hostPage<ProfilePage>(*this, chart))
{
    page->adoptAdmittingBoxes(chart.txtADMDiagnosis, chart.txtChiefComplaints);
}

void ProfileChartPage::loadPage()
{
    page->Get_PatientProfile();
}
