#pragma once

// The patient chart's precautions button, "Change &Diet" command and
// "&Clinical Summary" tab, registered with frmFinal (see docs/chart.md).

#include "chart/ChartPage.h"

class ClinicalSummaryPage;

// The "&Clinical Summary" tab: the clinical-summary page on the chart's
// header numbers and progress meter; its "Exit" leaves the chart. It also
// carries the profile tab's "View Clinical Summary".
class ClinicalSummaryChartPage : public ChartPage {
    Q_OBJECT
public:
    explicit ClinicalSummaryChartPage(frmFinal &chart);

    ClinicalSummaryPage *summary() const { return m_summary; }

    void Form_Initialize() override;
    void loadPage() override;

private:
    ClinicalSummaryPage *m_summary = nullptr;
    bool m_viewSummaryConnected = false;
};

// Registers, for every chart built afterwards: the clinical-summary tab, the
// action button cmdNextPatient(3) "Change &Diet", and the precautions check
// and button. Start-up calls it once (tests in their fixture).
void registerPrecautionsDietAndSummary();
