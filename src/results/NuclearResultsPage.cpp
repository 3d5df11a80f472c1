/*
 * Shows the nuclear results list with the clicked row's details and interpretation beside it. The
 * constructor adds the labels, the reading box and the buttons to the layouts of ResultListPage;
 * rowClicked fills them from the grid alone, without a query, and clearDetails empties them.
 */
#include "results/NuclearResultsPage.h"

#include "platform/ui/FlexGrid.h"
#include "results/RichText.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace results {

NuclearResultsPage::NuclearResultsPage(ChartContext &chart)
    : ResultListPage(chart, ResultTab::Nuclear, QStringLiteral("mshflexNuclear"))
{
    const QVector<QLabel *> labels =
        addInfoLines(QStringLiteral("lblNuclearInfo"),
                     {QStringLiteral("Trans. No."), QStringLiteral("Exam Name"), QStringLiteral("Trans. Date"),
                      QStringLiteral("Attending Dr."), QStringLiteral("Result Date")});
    // The target is a fixed array of 10, so addInfoLines must not return more labels than that.
    std::copy(labels.cbegin(), labels.cend(), lblNuclearInfo.begin());
    txtNucInterp = new QTextEdit(this);
    txtNucInterp->setObjectName(QStringLiteral("txtNucInterp"));
    txtNucInterp->setReadOnly(true);
    txtNucInterp->setMinimumHeight(readingMinimumHeight);
    detailsLayout()->addWidget(txtNucInterp, 1);
    const QVector<QPushButton *> buttons = makeButtons(QStringLiteral("cmdNuclear"),
                                                       {QStringLiteral("Refresh"), QStringLiteral("Exit")},
                                                       [this](int index) { cmdNuclear_Click(index); });
    cmdNuclear = {buttons.at(0), buttons.at(1)};
}

void NuclearResultsPage::clearDetails()
{
    // Labels 0 to 4 are the captions and keep their text.
    for (int i = 5; i <= 9; ++i)
        lblNuclearInfo[i]->clear();
    txtNucInterp->clear();
}

void NuclearResultsPage::rowClicked()
{
    const ui::FlexGrid &list = *grid();
    const int row = list.Row();
    lblNuclearInfo[5]->setText(list.TextMatrix(row, 1));
    lblNuclearInfo[6]->setText(list.TextMatrix(row, 2));
    lblNuclearInfo[7]->setText(list.TextMatrix(row, 3));
    // The last two labels cross the column order: the doctor in label 8 comes from column 5, the
    // result date in label 9 from column 4.
    lblNuclearInfo[8]->setText(doctorName(list, row, 5));
    lblNuclearInfo[9]->setText(list.TextMatrix(row, 4));
    showReading(*txtNucInterp, list.TextMatrix(row, 8));
}

void NuclearResultsPage::cmdNuclear_Click(int index)
{
    refreshOrExit(index, 0, 1);
}

} // namespace results
