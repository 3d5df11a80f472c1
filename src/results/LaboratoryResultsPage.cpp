/*
 * Shows laboratory results in two views that take turns in the same place: the list and a table by
 * date. Each fill of the list also reads the table's data in afterFill, but laying it out waits
 * until the table is on view; m_tabularDue carries that pending state from the load to the switch
 * button. A row click notes the charge slip and enables the two result buttons, which clearDetails
 * disables again.
 */
#include "results/LaboratoryResultsPage.h"

#include "platform/ui/FlexGrid.h"
#include "results/clsLaboratoryTabularFormat.h"
#include "results/print/ChartResultPrints.h"
#include "services/Globals.h"

#include <QPushButton>

namespace results {

namespace {
const char *const tabularCaption = "View Tabular Format";
}

LaboratoryResultsPage::LaboratoryResultsPage(ChartContext &chart)
    : ResultListPage(chart, ResultTab::Laboratory, QStringLiteral("mshflexLab"))
{
    mshflexLab = grid();
    mshflexLabTabular = new ui::FlexGrid(this);
    mshflexLabTabular->setObjectName(QStringLiteral("mshflexLabTabular"));
    mshflexLabTabular->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The hidden state doubles as the record of which view is on: cmdTabular_Click and afterFill
    // both ask for it.
    mshflexLabTabular->hide();
    listLayout()->addWidget(mshflexLabTabular, 1);
    connect(mshflexLabTabular, &ui::FlexGrid::Click, this, [this] { guarded([&] { print::viewLabGraph(*this); }); });
    // The two views take the page's width: the tab has no details beside them.
    setListOnly();

    const QVector<QPushButton *> view =
        makeButtons(QStringLiteral("cmdLabView"),
                    {QStringLiteral("View Result Per Exam"), QStringLiteral("View Result Per ChargeSlip")},
                    [this](int index) { print::viewLabResult(*this, index); });
    cmdLabView = {view.at(0), view.at(1)};
    cmdTabular = makeButtons(QStringLiteral("cmdTabular"), {QString::fromLatin1(tabularCaption)},
                             [this](int) { cmdTabular_Click(); })
                     .at(0);
    cmdTabular->setObjectName(QStringLiteral("cmdTabular"));
    cmdTabular->setEnabled(false);
    const QVector<QPushButton *> exit = makeButtons(QStringLiteral("cmdExitResultL"),
                                                    {QStringLiteral("Exit"), QStringLiteral("Refresh")},
                                                    [this](int index) { cmdExitResultL_Click(index); });
    cmdExitResultL = {exit.at(0), exit.at(1)};
}

void LaboratoryResultsPage::clearDetails()
{
    for (QPushButton *button : cmdLabView)
        button->setEnabled(false);
}

void LaboratoryResultsPage::afterFill(const db::Recordset &, int)
{
    // The id is set before readResults, which takes no argument to say whose results are wanted.
    clsLaboratoryTabularFormat &table = LabTabularFormat();
    table.AdmissionNumber = chart().header().txtId;
    m_tabular = table.readResults();
    m_tabularDue = true;
    // Any result line makes an examination row.
    cmdTabular->setEnabled(m_tabular.hasLines());
    // A table already on view has no switch click coming to lay it out, so it is done at once.
    // isHidden tells whether the table itself was hidden, whatever the state of the page around
    // it.
    if (!mshflexLabTabular->isHidden())
        layOutTabular();
}

void LaboratoryResultsPage::layOutTabular()
{
    if (!m_tabularDue)
        return;
    m_tabularDue = false;
    clsLaboratoryTabularFormat::layOut(*mshflexLabTabular, m_tabular);
    // The grid has been filled by now, so the copy is released. A second call stops at the flag
    // and does not lay out this emptied value.
    m_tabular = {};
}

void LaboratoryResultsPage::rowClicked()
{
    SelectedLabChargeSlip = mshflexLab->TextMatrix(mshflexLab->Row(), 6).trimmed();
    for (QPushButton *button : cmdLabView)
        button->setEnabled(true);
}

void LaboratoryResultsPage::cmdTabular_Click()
{
    // Taken once, before either view changes, because the steps below all depend on the state at
    // the click.
    const bool showTable = mshflexLabTabular->isHidden();
    if (showTable)
        layOutTabular();
    mshflexLabTabular->setVisible(showTable);
    mshflexLab->setVisible(!showTable);
    cmdTabular->setText(showTable ? QStringLiteral("View Complete List") : QString::fromLatin1(tabularCaption));
    for (QPushButton *button : cmdLabView)
        button->setEnabled(!showTable);
}

void LaboratoryResultsPage::cmdExitResultL_Click(int index)
{
    // Both buttons are covered by the two indexes, Refresh 1 and Exit 0, so the answer is not
    // needed.
    refreshOrExit(index, 1, 0);
}

} // namespace results
