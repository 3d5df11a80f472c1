/*
 * Runs the neurology tab, a list without details beside it and three buttons. A row click enables
 * View, and a load that brings no records disables it. Refresh and Exit are left to refreshOrExit.
 */
#include "results/NeurologyResultsPage.h"

#include "results/print/ChartResultPrints.h"

#include <QPushButton>

namespace results {

NeurologyResultsPage::NeurologyResultsPage(ChartContext &chart)
    : ResultListPage(chart, ResultTab::Neurology, QStringLiteral("mshflexNeuro"))
{
    setListOnly();
    const QVector<QPushButton *> buttons =
        makeButtons(QStringLiteral("cmdNeuro"), {QStringLiteral("Refresh"), QStringLiteral("View"), QStringLiteral("Exit")},
                    [this](int index) { cmdNeuro_Click(index); });
    std::copy(buttons.cbegin(), buttons.cend(), cmdNeuro.begin());
    cmdNeuro[1]->setEnabled(false);   // until a result is clicked
}

void NeurologyResultsPage::afterFill(const db::Recordset &, int records)
{
    if (records == 0)
        cmdNeuro[1]->setEnabled(false);
}

void NeurologyResultsPage::rowClicked()
{
    cmdNeuro[1]->setEnabled(true);
}

void NeurologyResultsPage::cmdNeuro_Click(int index)
{
    // The button order differs from the heart tab: Refresh is 0 and Exit 2, which leaves index 1
    // for View.
    if (!refreshOrExit(index, 0, 2))
        print::viewNeurologyResult(*this);
}

} // namespace results
