/*
 * Builds the frame of a result tab and runs its load. The constructor lays out the list, the
 * details area and the button row, and derived pages then add their own widgets through the
 * protected helpers. loadList clears the details, empties the grid, fetches, fills and ends with
 * afterFill; clearDetails, afterFill and rowClicked are the points where a derived page joins in.
 */
#include "results/ResultListPage.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "services/Globals.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace results {

ResultListPage::ResultListPage(ChartContext &chart, ResultTab tab, const QString &gridName)
    : ChartPage(chart, resultSlot(int(tab)))
    , m_list(&resultList(tab))
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    m_body = new QHBoxLayout;
    m_listBox = new QVBoxLayout;
    m_details = new QVBoxLayout;
    m_body->addLayout(m_listBox, 3);
    m_body->addLayout(m_details, 2);
    root->addLayout(m_body, 1);
    m_buttons = new QHBoxLayout;
    // The stretch comes first, so buttons added later gather at the right end of the row.
    m_buttons->addStretch(1);
    root->addLayout(m_buttons);

    m_grid = new ui::FlexGrid(this);
    m_grid->setObjectName(gridName);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listBox->addWidget(m_grid, 1);
    setUpList(*m_grid, list());
    // The virtual call is made at click time, so the derived page's rowClicked runs, inside
    // guarded.
    connect(m_grid, &ui::FlexGrid::Click, this, [this] { guarded([&] { rowClicked(); }); });
}

void ResultListPage::loadList()
{
    clearDetails();
    // The list redraws once, when it is complete: not as it is emptied, set
    // up, filled and finished by the tab (the laboratory's tabular view, the
    // pulmonary form types).
    const auto hold = m_grid->holdUpdates();
    // The widths stay until the records are written: a column narrowed here
    // and widened again would draw the list a second time.
    clearList(*m_grid, list());
    // Declared outside the try block because the fill below needs it after a successful fetch.
    db::Recordset rs;
    try {
        rs = fetchResults(list(), chart().header().txtId);
    } catch (...) {
        // clearList left the widths of the previous load in place; on failure no fillList follows
        // to set them, so the full set-up is done here before the caller gets the exception.
        setUpList(*m_grid, list());   // the list as set up, with nothing in it
        throw;
    }
    const int records = fillList(*m_grid, list(), rs);
    if (list().disableWhenEmpty)
        m_grid->setEnabled(records > 0);
    // The update hold is still in force here, so changes a tab makes to the grid are drawn
    // together with the rows.
    afterFill(rs, records);
}

QVector<QPushButton *> ResultListPage::makeButtons(const QString &name, const QStringList &captions,
                                                   std::function<void(int)> handler)
{
    QVector<QPushButton *> buttons;
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QPushButton(captions.at(i), this);
        button->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
        // Each button keeps its own copy of the handler and of its index, so both outlive this
        // call.
        connect(button, &QPushButton::clicked, this, [handler, i] { guarded([&] { handler(i); }); });
        m_buttons->addWidget(button);
        buttons << button;
    }
    return buttons;
}

bool ResultListPage::refreshOrExit(int index, int refresh, int exit)
{
    if (index == refresh)
        loadList();
    else if (index == exit)
        chart().exitChart();
    else
        return false;
    return true;
}

void ResultListPage::setListOnly()
{
    // Item 1 of the body is the details layout. With stretch 0 beside the list's 3, it claims no
    // share of the spare width.
    m_body->setStretch(1, 0);
}

QVector<QLabel *> ResultListPage::addInfoLines(const QString &name, const QStringList &captions)
{
    const int n = int(captions.size());
    // Two labels per caption: six captions give captions 0 to 5 and values 6 to 11, and the value
    // of caption i is at n + i.
    QVector<QLabel *> labels(2 * n);
    auto *form = new QFormLayout;
    for (int i = 0; i < n; ++i) {
        labels[i] = new QLabel(captions.at(i), this);
        labels[n + i] = new QLabel(this);
        labels[n + i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        labels[n + i]->setWordWrap(true);
        form->addRow(labels[i], labels[n + i]);
    }
    for (int i = 0; i < 2 * n; ++i)
        labels[i]->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
    m_details->addLayout(form);
    return labels;
}

QString ResultListPage::doctorName(const ui::FlexGrid &grid, int row, int firstCol)
{
    return formats::personName(grid.TextMatrix(row, firstCol), grid.TextMatrix(row, firstCol + 1),
                               grid.TextMatrix(row, firstCol + 2));
}

} // namespace results
