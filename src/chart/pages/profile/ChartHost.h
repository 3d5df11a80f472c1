#pragma once

// The profile, notes and vital-signs pages inside the patient chart: the
// chart is their host, and each page fills one tab of the chart.

#include "chart/ChartPage.h"
#include "chart/pages/profile/PageSupport.h"

class NurseNotesPage;
class ProfilePage;
class VitalSignsPage;

namespace chartpages {

// The chart's header boxes, its in-patient category, "&Back to Patient List"
// and its patient reload (ShowPatient).
class FinalChartHost : public PageHost {
public:
    explicit FinalChartHost(frmFinal &chart) : m_chart(chart) {}
    HeaderTexts header() const override;
    bool inPatientChart() const override;
    void exitChart() override;
    void reloadPatient() override;

private:
    frmFinal &m_chart;
};

// Supplies the chart's "Vita&L Signs", "&Nurses Notes" and "Patient Pro&File"
// tabs with these pages for every chart built afterwards. Start-up calls it once.
void registerChartPages();

} // namespace chartpages

// Tab 3: the vital signs (Get_VitalSigns on every selection). The page takes
// the chart's list grid mshflexProcessed(3) into its layout.
class VitalSignsChartPage : public ChartPage {
    Q_OBJECT
public:
    explicit VitalSignsChartPage(frmFinal &chart);
    void loadPage() override;
    VitalSignsPage *page = nullptr;
};

// Tab 4: the nurses' notes (Get_NurseNotes on every selection).
class NurseNotesChartPage : public ChartPage {
    Q_OBJECT
public:
    explicit NurseNotesChartPage(frmFinal &chart);
    void loadPage() override;
    NurseNotesPage *page = nullptr;
};

// Tab 5: the patient profile (Get_PatientProfile once right "11" passed). The
// page takes the chart's admitting-diagnosis and chief-complaint boxes.
class ProfileChartPage : public ChartPage {
    Q_OBJECT
public:
    explicit ProfileChartPage(frmFinal &chart);
    void loadPage() override;
    ProfilePage *page = nullptr;
};
