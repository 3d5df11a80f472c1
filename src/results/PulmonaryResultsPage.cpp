/*
 * Shows the pulmonary results in one of two layouts, chosen by the EnablePulmoResultPrint
 * parameter. The constructor builds the layout with the details frame beside the list and keeps
 * View hidden; chartActivated changes to the full-width list with View when printing is on. The
 * same parameter decides in afterFill whether each row also gets its form type in a zero-width
 * column. Row clicks fill the details labels in both cases, even while the frame is hidden.
 */
#include "results/PulmonaryResultsPage.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridBinding.h"
#include "results/print/ChartResultPrints.h"
#include "services/Parameters.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace results {

namespace {
// Column for the form type, kept at width 0 so that a row can carry the value without showing it.
constexpr int formTypeCol = 9;
}

PulmonaryResultsPage::PulmonaryResultsPage(ChartContext &chart)
    : ResultListPage(chart, ResultTab::Pulmonary, QStringLiteral("mshflexPulmo"))
{
    lblHead[0] = new QLabel(QStringLiteral("List of Examinations"), this);
    lblHead[0]->setObjectName(QStringLiteral("lblHead_10"));
    // Position 0 puts the heading above whatever the list's layout already holds.
    listLayout()->insertWidget(0, lblHead[0]);
    lblHead[1] = new QLabel(QStringLiteral("Interpretation"), this);
    lblHead[1]->setObjectName(QStringLiteral("lblHead_11"));
    detailsLayout()->addWidget(lblHead[1]);

    fraPulmo = new QGroupBox(this);
    fraPulmo->setObjectName(QStringLiteral("fraPulmo"));
    auto *frame = new QVBoxLayout(fraPulmo);
    auto *form = new QFormLayout;
    const QStringList captions = {QStringLiteral("Trans. No."), QStringLiteral("Trans. Date"),
                                  QStringLiteral("Result Date"), QStringLiteral("Exam Name"), QStringLiteral("Doctor")};
    // Captions take 0 to 4 and values 5 to 9: for i = 3, label 3 reads "Exam Name" and label 8 is
    // its value.
    for (int i = 0; i < 5; ++i) {
        lblPulmoInfo[i] = new QLabel(captions.at(i), fraPulmo);
        lblPulmoInfo[5 + i] = new QLabel(fraPulmo);
        lblPulmoInfo[5 + i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(lblPulmoInfo[i], lblPulmoInfo[5 + i]);
    }
    for (int i = 0; i < 10; ++i)
        lblPulmoInfo[i]->setObjectName(QStringLiteral("lblPulmoInfo_%1").arg(i));
    frame->addLayout(form);
    txtPulmoInterpretation = new QTextEdit(fraPulmo);
    txtPulmoInterpretation->setObjectName(QStringLiteral("txtPulmoInterpretation"));
    txtPulmoInterpretation->setReadOnly(true);
    txtPulmoInterpretation->setMinimumHeight(readingMinimumHeight);
    frame->addWidget(txtPulmoInterpretation, 1);
    detailsLayout()->addWidget(fraPulmo, 1);

    const QVector<QPushButton *> buttons =
        makeButtons(QStringLiteral("cmdPulmo"), {QStringLiteral("Refresh"), QStringLiteral("Exit"), QStringLiteral("View")},
                    [this](int index) { cmdPulmo_Click(index); });
    std::copy(buttons.cbegin(), buttons.cend(), cmdPulmo.begin());
    // Stays hidden until chartActivated finds pulmonary printing on.
    cmdPulmo[2]->hide();
    grid()->setColWidthTwips(formTypeCol, 0);
}

void PulmonaryResultsPage::chartActivated()
{
    if (!Parameters().EnablePulmoResultPrint())
        return;
    cmdPulmo[2]->show();
    lblHead[1]->hide();
    fraPulmo->hide();
    setListOnly();
}

void PulmonaryResultsPage::clearDetails()
{
    for (int i = 5; i <= 9; ++i)
        lblPulmoInfo[i]->clear();
    txtPulmoInterpretation->clear();
}

void PulmonaryResultsPage::afterFill(const db::Recordset &rs, int records)
{
    ui::FlexGrid &list = *grid();
    // Set again at each fill and before the parameter is asked, so the column has no width whether
    // printing is on or off.
    list.setColWidthTwips(formTypeCol, 0);
    if (!Parameters().EnablePulmoResultPrint())
        return;
    const int formType = ui::FieldRef("FormType").indexIn(rs);   // a missing field fails as reading it would
    // Grid row 0 is the heading, so record 0 belongs to row 1.
    for (int i = 0; i < records; ++i)
        list.setTextMatrix(i + 1, formTypeCol, db::Recordset::toText(rs.valueAt(i, formType)));
}

void PulmonaryResultsPage::rowClicked()
{
    clearDetails();
    const ui::FlexGrid &list = *grid();
    // With the heading row alone there is nothing to copy, and the details stay empty from the
    // clearing above.
    if (list.Rows() <= 1)
        return;
    const int row = list.Row();
    lblPulmoInfo[5]->setText(list.TextMatrix(row, 1));
    // Labels follow the captions, not the columns: the date in column 3 goes to label 6, the exam
    // name in column 2 to label 8.
    lblPulmoInfo[6]->setText(list.TextMatrix(row, 3));
    lblPulmoInfo[7]->setText(list.TextMatrix(row, 4));
    lblPulmoInfo[8]->setText(list.TextMatrix(row, 2));
    lblPulmoInfo[9]->setText(doctorName(list, row, 5));
    txtPulmoInterpretation->setPlainText(list.TextMatrix(row, 8));
}

void PulmonaryResultsPage::cmdPulmo_Click(int index)
{
    if (!refreshOrExit(index, 0, 1))
        print::viewPulmonaryResult(*this);
}

} // namespace results
