/*
 * Builds the heart tab's labels and buttons and copies the clicked list row into them.
 * ResultListPage supplies the list, the layouts and the refresh and exit handling. View is enabled
 * by a click on a row with a request number and disabled again by Refresh; a double click on the
 * list goes to the print code as well.
 */
#include "results/HeartResultsPage.h"

#include "platform/ui/FlexGrid.h"
#include "results/print/HeartStationPrint.h"
#include "services/Globals.h"

#include <QLabel>
#include <QPushButton>

namespace results {

HeartResultsPage::HeartResultsPage(ChartContext &chart)
    : ResultListPage(chart, ResultTab::Heart, QStringLiteral("mshflexHeart"))
{
    const QVector<QLabel *> labels =
        addInfoLines(QStringLiteral("lblHEart"),
                     {QStringLiteral("Request No."), QStringLiteral("Exam Date"), QStringLiteral("Result Date"),
                      QStringLiteral("Exam Name"), QStringLiteral("Attending Doctor"), QStringLiteral("Cardiologist")});
    // std::copy does not check the target's size, so addInfoLines must return no more than the 12
    // labels that lblHEart holds.
    std::copy(labels.cbegin(), labels.cend(), lblHEart.begin());
    detailsLayout()->addStretch(1);
    const QVector<QPushButton *> buttons =
        makeButtons(QStringLiteral("cmdExitResultE"), {QStringLiteral("Exit"), QStringLiteral("Refresh"), QStringLiteral("View")},
                    [this](int index) { cmdExitResultE_Click(index); });
    std::copy(buttons.cbegin(), buttons.cend(), cmdExitResultE.begin());
    cmdExitResultE[2]->setEnabled(false);
    connect(grid(), &ui::FlexGrid::DblClick, this, [this] { guarded([&] { print::mshflexHeart_DblClick(*this); }); });
}

void HeartResultsPage::clearDetails()
{
    for (int i = 6; i <= 11; ++i)
        lblHEart[i]->clear();
}

void HeartResultsPage::rowClicked()
{
    const ui::FlexGrid &list = *grid();
    const int row = list.Row();
    // Columns 1, 3, 4, 2, 6 and 7 beside their captions.
    const int columns[6] = {1, 3, 4, 2, 6, 7};
    // For i = 3, column 2 (the exam name) goes to label 9.
    for (int i = 0; i < 6; ++i)
        lblHEart[6 + i]->setText(list.TextMatrix(row, columns[i]));
    cmdExitResultE[2]->setEnabled(!list.TextMatrix(row, 1).isEmpty());
}

void HeartResultsPage::cmdExitResultE_Click(int index)
{
    // View, index 2, is neither the Refresh index 1 nor the Exit index 0 passed here, so it falls
    // through to the print.
    if (!refreshOrExit(index, 1, 0))
        print::viewHeartStationResult(*this);
    else if (index == 1)
        cmdExitResultE[2]->setEnabled(false);
}

} // namespace results
