/*
 * Hooks three features into frmFinal through its static registration calls: a page for the
 * clinical-summary slot, action 3, which calls ChangeDiet, and a pair of precautions callbacks.
 * The page is a thin wrapper: it hands the chart to an inner summary widget, turns that widget's
 * exit request into the chart's cmdExit_Click, and passes the progress meter on just before each
 * load.
 */
#include "chart/pages/summary/ChartPagesB.h"

#include "chart/frmFinal.h"
#include "chart/pages/diet/frmPostDiet.h"
#include "chart/pages/precautions/Precautions.h"
#include "chart/pages/precautions/frmPrecautions.h"
#include "chart/pages/summary/ClinicalSummaryPage.h"
#include "services/Globals.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ClinicalSummaryChartPage::ClinicalSummaryChartPage(frmFinal &chart)
    : ChartPage(chart, ChartSlot::ClinicalSummary)
{
    m_summary = new ClinicalSummaryPage(this);
    m_summary->setChart(&chart);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_summary);
    connect(m_summary, &ClinicalSummaryPage::exitRequested, this,
            [this] { guarded([&] { this->chart().cmdExit_Click(); }); });
}

void ClinicalSummaryChartPage::Form_Initialize()
{
    // "View Clinical Summary" sits on the profile tab but prints this tab's report.
    if (m_viewSummaryConnected)
        return;
    // The button belongs to another page and is looked up by object name. If it is not found the
    // flag stays false, so a later call tries again; once connected, repeat calls add no second
    // connection.
    if (auto *view = chart().findChild<QPushButton *>(QStringLiteral("cmdViewSummary"))) {
        connect(view, &QPushButton::clicked, this, [this] {
            guarded([&] { ClinicalSummaryPage::ShowClinicalSummaryReport(chart().txtId->text()); });
        });
        m_viewSummaryConnected = true;
    }
}

void ClinicalSummaryChartPage::loadPage()
{
    // The chart's meter is made after its pages.
    m_summary->setProgressBar(chart().ProgressBarMeter);
    m_summary->Get_ClinicalSummary();
}

void registerPrecautionsDietAndSummary()
{
    frmFinal::registerPage(ChartSlot::ClinicalSummary, [](frmFinal &chart) { return new ClinicalSummaryChartPage(chart); });
    frmFinal::registerAction(3, [](frmFinal &chart) { ChangeDiet(&chart); });
    frmFinal::registerPrecautions(
        [](frmFinal &chart) {
            // The lambda keeps the field's pointer, not its text, so the number is read at the
            // moment it is called.
            QLineEdit *txtId = chart.txtId;
            PrecautionsIndicator::of(chart.cmdPrecautions, [txtId] { return txtId->text(); }).tmrPrecautions_Timer();
        },
        // The chart checks the precautions again once the window has closed.
        [](frmFinal &chart) { frmPrecautions::ShowFor(chart.txtId->text()); });
}
