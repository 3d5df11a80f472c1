/*
 * Shows a rehabilitation row's three readings in read-only boxes under the list. The constructor
 * builds the boxes inside the base page's list layout. A load empties them through clearDetails,
 * and a click on the grid fills them through rowClicked straight from the grid's cells, without
 * another query.
 */
#include "results/RehabilitationResultsPage.h"

#include "platform/ui/FlexGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QTextEdit>
#include <QVBoxLayout>

namespace results {

RehabilitationResultsPage::RehabilitationResultsPage(ChartContext &chart)
    : ResultListPage(chart, ResultTab::Rehabilitation, QStringLiteral("mshflexPT"))
{
    // The three texts side by side under the list, each as wide as it can be.
    setListOnly();
    auto *frames = new QHBoxLayout;
    listLayout()->addLayout(frames, 1);
    const char *const titles[3] = {"Result", "Initial Evaluation", "Endorsement"};
    for (int i = 0; i < 3; ++i) {
        fraPT[i] = new QGroupBox(QString::fromLatin1(titles[i]), this);
        fraPT[i]->setObjectName(QStringLiteral("fraPT_%1").arg(i));
        txtPT[i] = new QTextEdit(fraPT[i]);
        txtPT[i]->setObjectName(QStringLiteral("txtPT_%1").arg(i));
        txtPT[i]->setReadOnly(true);
        txtPT[i]->setMinimumHeight(readingMinimumHeight);
        (new QVBoxLayout(fraPT[i]))->addWidget(txtPT[i]);
        frames->addWidget(fraPT[i], 1);
    }
}

void RehabilitationResultsPage::clearDetails()
{
    for (QTextEdit *box : txtPT)
        box->clear();
}

void RehabilitationResultsPage::rowClicked()
{
    clearDetails();
    const ui::FlexGrid &list = *grid();
    // Grid columns 5 to 7 hold the readings in the order of the boxes: i = 1 reads column 6, the
    // initial evaluation. A change to the list's columns must keep this order.
    for (int i = 0; i < 3; ++i)
        txtPT[i]->setPlainText(list.TextMatrix(list.Row(), 5 + i));
}

} // namespace results
